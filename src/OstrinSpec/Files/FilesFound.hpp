#pragma once
// Files and folders that a step found or listed, as the files card shows
// them: the items shown, how many matched in all, and a note of the rest.

#include "OstrinSpec/Coding/Date.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ostrin {

struct FilesFound {
  struct File {
    // The item's full path.
    std::string path;
    // Its size, when known.
    std::optional<std::uint64_t> bytes;
    // When it last changed, when known.
    std::optional<Date> modified;
    bool isFolder = false;

    bool operator==(const File&) const = default;
  };

  // In the order shown.
  std::vector<File> files;
  // How many items matched in all; can be more than the files shown.
  std::int64_t total = 0;
  // A note of what was not shown.
  std::optional<std::string> leftOut;

  bool operator==(const FilesFound&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const FilesFound::File& value);
void decode(const Decoder& decoder, FilesFound::File& value);
void encode(Encoder& encoder, const FilesFound& value);
void decode(const Decoder& decoder, FilesFound& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::FilesFound::File> {
  std::size_t operator()(const ostrin::FilesFound::File& value) const noexcept;
};
template <>
struct std::hash<ostrin::FilesFound> {
  std::size_t operator()(const ostrin::FilesFound& value) const noexcept;
};
