#pragma once
// The person's library read as a whole: per kind how many files and bytes,
// with a few examples, and the files grouped by where they came from. Kept in
// the library summary file and the home page snapshot.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Files/FileItem.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostrin {

// One kind's share of the library; its identity is its kind.
struct CategorySummary {
  LibraryKind kind = LibraryKind::images;
  std::int64_t count = 0;
  std::uint64_t bytes = 0;
  // A few example files.
  std::vector<FileItem> samples;

  bool operator==(const CategorySummary&) const = default;
};

struct LibrarySummary {
  std::int64_t totalFiles = 0;
  std::uint64_t totalBytes = 0;
  std::vector<CategorySummary> categories;
  Date readAt;
  // The reading did not cover the whole library.
  bool isPartial = false;
  // A status line that goes with the reading.
  std::optional<std::string> note;

  bool operator==(const LibrarySummary&) const = default;
};

// Files that came from one place.
struct SourceGroup {
  // The source key; the group's identity.
  std::string key;
  // The title shown for the source.
  std::string name;
  std::int64_t count = 0;
  std::uint64_t bytes = 0;
  std::vector<FileItem> samples;

  bool operator==(const SourceGroup&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const CategorySummary& value);
void decode(const Decoder& decoder, CategorySummary& value);
void encode(Encoder& encoder, const LibrarySummary& value);
void decode(const Decoder& decoder, LibrarySummary& value);
void encode(Encoder& encoder, const SourceGroup& value);
void decode(const Decoder& decoder, SourceGroup& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::CategorySummary> {
  std::size_t operator()(const ostrin::CategorySummary& value) const noexcept;
};
template <>
struct std::hash<ostrin::LibrarySummary> {
  std::size_t operator()(const ostrin::LibrarySummary& value) const noexcept;
};
template <>
struct std::hash<ostrin::SourceGroup> {
  std::size_t operator()(const ostrin::SourceGroup& value) const noexcept;
};
