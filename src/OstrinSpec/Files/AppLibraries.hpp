#pragma once
// App library packages: a photo, music, TV, iMovie or Final Cut library, the
// Photo Booth library. Each looks like a folder but belongs to its app, so file
// finding, storage scans, the file catalog and the file pages treat it as one
// item and never walk into it or offer its contents for clean-up.

#include <optional>
#include <string>
#include <string_view>

namespace ostrin::AppLibraries {

// Whether a file or folder name (one path component) names an app's library package.
bool isLibraryPackage(std::string_view name);

// The same test on a directory entry's raw name, as bytes, while walking a folder.
bool isLibraryPackageEntry(std::string_view rawName);

// Whether any component of the path names a library package: the path is one or lies inside one.
bool isInsideLibraryPackage(std::string_view path);

// The bundle identifier of the app that owns the package known by that full name.
std::optional<std::string> owner(std::string_view name);

}  // namespace ostrin::AppLibraries
