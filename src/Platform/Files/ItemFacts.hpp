#pragma once
// What one item on disk is, read the way the file tools need it: its kind
// (folder, package, link, file), size, dates, content type and the marks
// that other programs leave on it in extended attributes. Nothing here
// follows a symbolic link, changes an access time or waits on a FIFO, so
// looking at an item never changes it, reveals what a link points to, or
// hangs.
//
// Linux keeps no "date added" or "last opened" of its own: the access time
// changes whenever a file is read (our own reading included), so it is never
// taken for "opened". Both dates come only from attributes that record them,
// in the layout of the Mac's last-used-date attribute, which files copied
// from a Mac carry in the user namespace.

#include "Platform/Files/ContentType.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::platform {

// Sixteen bytes: signed 64-bit seconds since 1970, then signed 64-bit
// nanoseconds, in the machine's byte order.
inline constexpr std::string_view lastUsedDateAttribute = "user.com.apple.lastuseddate#PS";
inline constexpr std::string_view dateAddedAttribute = "user.ostrin.dateadded#PS";
// Present, with any value, on screenshots and screen recordings.
inline constexpr std::string_view screenCaptureAttribute = "user.com.apple.metadata:kMDItemIsScreenCapture";

struct ItemFacts {
  std::string path;
  // The last component of the path, as the folder holds it.
  std::string name;
  // A folder, package or not; a link to a folder is a link.
  bool isDirectory = false;
  // A folder whose ending names a package type (an app, a bundle document).
  bool isPackage = false;
  bool isSymbolicLink = false;
  // The file's size in bytes; 0 for folders, packages and links.
  std::int64_t size = 0;
  // When the contents last changed.
  std::optional<std::chrono::system_clock::time_point> changed;
  std::optional<std::chrono::system_clock::time_point> added;
  std::optional<std::chrono::system_clock::time_point> opened;
  // A link's type is the link's own; none for FIFOs, sockets and devices.
  std::optional<ContentType> contentType;
  bool hasScreenCaptureMark = false;
};

// The item's facts; none when it cannot be looked up or its name is not
// valid UTF-8.
std::optional<ItemFacts> itemFacts(const std::string& path);

// One entry of a folder listing: its path, and its facts when they could be
// read.
struct FolderItem {
  std::string path;
  std::string name;
  std::optional<ItemFacts> facts;
};

// The entries of a folder (a link to a folder is listed as the folder), in
// the order the file system gives them. Hidden entries (names beginning with
// ".") are left out unless asked for; names that are not valid UTF-8 always
// are, since no text could name them without standing for another name too,
// and unnamed, when given, counts those. None when the folder cannot be
// opened or read.
std::optional<std::vector<FolderItem>> folderItems(const std::string& folder, bool includeHidden = false,
                                                   std::int64_t* unnamed = nullptr);

// The item's ending: the text after the last "." of its name, when that "."
// is not the name's first character; empty otherwise.
std::string_view filenameExtension(std::string_view name);

}  // namespace ostrin::platform
