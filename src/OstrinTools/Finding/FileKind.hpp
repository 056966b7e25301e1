#pragma once
// A kind of item as the model or a request names it ("pdf", "photos",
// "screenshot", "csv"): a label for messages and one rule that decides
// whether an item is of the kind, by content type, by file extension, by the
// folder flag or by the screenshot flag; and the same rule as a clause of a
// metadata query.

#include "Platform/Files/ContentType.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::tools {

struct FileFacts;

struct FileKind {
  // The kind in messages: "PDF", "image", ".csv".
  std::string label;
  // An item is of the kind when its type conforms to one of these...
  std::vector<platform::ContentType> includes;
  // ...and to none of these.
  std::vector<platform::ContentType> excludes;
  // Lower case, without the dot; only for an extension no declared type claims.
  std::optional<std::string> fileExtension;
  bool isFolder = false;
  bool isScreenshot = false;

  // The kind a word names, or the extension it is. Throws ToolFailure
  // (invalid) naming the kinds there are.
  static FileKind fromWord(std::string_view word);
  // Disk images and installer packages.
  static const FileKind& installer();
  static const FileKind& screenshot();
  // The names a screenshot's or screen recording's name begins with, folded.
  static const std::vector<std::string>& screenshotPrefixes();
  // An image or film whose folded name begins with a screenshot prefix.
  static bool isNamedAsScreenshot(const FileFacts& item);

  bool matches(const FileFacts& item) const;
  // The metadata query text that selects items of this kind.
  std::string spotlightClause() const;

  bool operator==(const FileKind&) const = default;
};

}  // namespace ostrin::tools

template <>
struct std::hash<ostrin::tools::FileKind> {
  std::size_t operator()(const ostrin::tools::FileKind& value) const noexcept;
};
