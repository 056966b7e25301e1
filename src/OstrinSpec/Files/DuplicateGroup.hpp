#pragma once
// Groups of files with the same contents, as the duplicate finder reports
// them, and the latest view of all such groups with whether it is complete.

#include "OstrinSpec/Files/FileItem.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace ostrin {

struct DuplicateGroup {
  // The content fingerprint the copies share; the group's identity.
  std::string fingerprint;
  // The size of one copy as the duplicate finder recorded it.
  std::uint64_t size = 0;
  // The copies.
  std::vector<FileItem> items;

  // Bytes beyond the first copy: every spare copy's recorded size.
  std::uint64_t extraBytes() const;
  // The first copy's content length; the recorded size when there are none.
  std::uint64_t copyLength() const;
  // Every spare copy's content length.
  std::uint64_t extraLength() const;

  bool operator==(const DuplicateGroup&) const = default;
};

// Not kept anywhere, so it has no JSON form.
struct DuplicateLook {
  std::vector<DuplicateGroup> groups;
  // The comparison covered every candidate file.
  bool isComplete = false;

  bool operator==(const DuplicateLook&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const DuplicateGroup& value);
void decode(const Decoder& decoder, DuplicateGroup& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::DuplicateGroup> {
  std::size_t operator()(const ostrin::DuplicateGroup& value) const noexcept;
};
template <>
struct std::hash<ostrin::DuplicateLook> {
  std::size_t operator()(const ostrin::DuplicateLook& value) const noexcept;
};
