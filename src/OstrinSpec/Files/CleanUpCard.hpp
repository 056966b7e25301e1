#pragma once
// The home page's card for one smart list: how many files it holds, how much
// space they take, a few of them and a status line. Kept in the home page's
// saved snapshot.

#include "OstrinSpec/Files/FileItem.hpp"
#include "OstrinSpec/Files/SmartList.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace ostrin {

struct CleanUpCard {
  // The list the card stands for; the card's identity.
  SmartList list = SmartList::recents;
  std::int64_t count = 0;
  std::uint64_t bytes = 0;
  // A few of the files, for thumbnails.
  std::vector<FileItem> samples;
  // A short status line shown with the count.
  std::string detail;
  // The count did not cover every file: the evaluation stopped early or is
  // still running.
  bool isPartial = false;

  // Nothing counted yet, and the count is not final.
  bool isStillCounting() const { return isPartial && count == 0; }

  bool operator==(const CleanUpCard&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const CleanUpCard& value);
void decode(const Decoder& decoder, CleanUpCard& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::CleanUpCard> {
  std::size_t operator()(const ostrin::CleanUpCard& value) const noexcept;
};
