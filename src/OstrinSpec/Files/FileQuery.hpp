#pragma once
// A search of the person's files as the search reading understood it: kinds,
// extensions, words, a date window, sizes, a place, a source or a camera, an
// order and a limit. The library service runs it.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Files/FileItem.hpp"
#include "OstrinSpec/Coding/RawValues.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostrin {

struct FileQuery {
  // The order of the answer; applying it is the library service's work.
  enum class Sort { newest, oldest, largest, name, relevance, smallest, nameDescending, kind, kindDescending };
  // Which date of a file the window applies to; opened is when it was last
  // opened.
  enum class DateField { any, created, modified, added, opened };

  // Empty for any kind.
  std::vector<LibraryKind> kinds;
  // Empty for any extension.
  std::vector<std::string> extensions;
  // Words the file must match.
  std::vector<std::string> terms;
  bool screenshotsOnly = false;
  // The date window.
  std::optional<Date> after;
  std::optional<Date> before;
  DateField dateField = DateField::any;
  // Sizes in bytes.
  std::optional<std::uint64_t> minSize;
  std::optional<std::uint64_t> maxSize;
  std::optional<std::string> folder;
  // A download source key, as in FileItem::sources.
  std::optional<std::string> source;
  // The camera that took the picture.
  std::optional<std::string> camera;
  Sort sort = Sort::relevance;
  // The most files to return.
  std::int64_t limit = 0;

  bool operator==(const FileQuery&) const = default;
};

template <>
struct RawValues<FileQuery::Sort> {
  static constexpr std::array<std::string_view, 9> texts{
      "newest", "oldest", "largest", "name", "relevance", "smallest", "nameDescending", "kind", "kindDescending"};
};

template <>
struct RawValues<FileQuery::DateField> {
  static constexpr std::array<std::string_view, 5> texts{"any", "created", "modified", "added", "opened"};
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const FileQuery& value);
void decode(const Decoder& decoder, FileQuery& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::FileQuery> {
  std::size_t operator()(const ostrin::FileQuery& value) const noexcept;
};
