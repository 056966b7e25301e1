#pragma once
// One catalogued file of the person's library and the kinds the library sorts
// files into. Produced by the file catalog, passed to answers, cards and pages,
// and kept in summaries and snapshots through its JSON form.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Coding/RawValues.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostrin {

// Listed in this order wherever all kinds are listed.
enum class LibraryKind { images, videos, music, documents, archives, apps };

template <>
struct RawValues<LibraryKind> {
  static constexpr std::array<std::string_view, 6> texts{"images", "videos", "music", "documents", "archives", "apps"};
};

struct FileItem {
  // Absolute path; the file's identity.
  std::string path;
  // The name shown to the person.
  std::string name;
  // Identifier of the file's uniform content type.
  std::string contentType;
  // None for files of no library kind.
  std::optional<LibraryKind> kind;
  // Bytes the file takes on disk (allocated, else plain size).
  std::uint64_t size = 0;
  std::optional<Date> created;
  std::optional<Date> modified;
  std::optional<Date> lastOpened;
  // When the file was added to its folder.
  std::optional<Date> added;
  // Keys of the places it was downloaded from, one per source family, in
  // first-seen order; empty when unknown.
  std::vector<std::string> sources;
  bool isScreenshot = false;
  // The logical length in bytes, when known.
  std::optional<std::uint64_t> length;

  // The file URL of path ("file:///Users/ana/My%20File.pdf").
  std::string url() const;
  // The logical length when known, else the size on disk.
  std::uint64_t contentLength() const { return length.value_or(size); }

  // The newest-added order: a file comes first when its added date (else its
  // modified date, else the most distant past) is later. A strict weak order,
  // for a stable sort that keeps files with equal dates as they came.
  static bool newestAddedFirst(const FileItem& a, const FileItem& b);

  bool operator==(const FileItem&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const FileItem& value);
void decode(const Decoder& decoder, FileItem& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::FileItem> {
  std::size_t operator()(const ostrin::FileItem& value) const noexcept;
};
