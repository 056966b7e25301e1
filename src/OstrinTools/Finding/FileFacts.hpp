#pragma once
// What the file tools know of one item on disk (a file, folder, package or
// symbolic link), read once when the item is met: the facts that searches
// filter and sort by and that results describe in one line.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Language/Locale.hpp"
#include "Platform/Files/ContentType.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ostrin::platform {
struct ItemFacts;
}

namespace ostrin::tools {

struct FileFacts {
  // The item as the caller named it; never resolved.
  std::string path;
  std::string name;
  // A folder that is not a package.
  bool isFolder = false;
  bool isPackage = false;
  // The item itself is a symbolic link; it is not followed.
  bool isLink = false;
  // In bytes; 0 for folders, packages and links, whose contents are not summed.
  std::int64_t size = 0;
  std::optional<Date> changed;
  std::optional<Date> added;
  std::optional<Date> opened;
  std::optional<platform::ContentType> type;
  // Marked as a screen capture, or an image or film named as screenshots are.
  bool isScreenshot = false;

  // The facts of the item at the path; none when it cannot be read.
  static std::optional<FileFacts> read(const std::string& path);
  // The facts a folder listing already read.
  static FileFacts from(const platform::ItemFacts& item);

  // The latest of changed, added and opened; none when all three are missing.
  std::optional<Date> lastTouched() const;
  // "Reports/ — folder, changed 2026-10-01", with the name given.
  std::string line(std::string_view shownName, const TimeZone& zone) const;
};

// The time zone this computer is set to, in which the file tools write days.
TimeZone currentTimeZone();

}  // namespace ostrin::tools
