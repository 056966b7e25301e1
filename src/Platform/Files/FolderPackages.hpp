#pragma once
// Folders that the desktop shows and moves as one item: app bundles, plug-ins,
// installer packages and documents saved as folders. Linux marks no folder so,
// so a folder is told by the ending of its name, as Mac files carry them.

#include <string_view>

namespace ostrin::platform {

// Whether a folder of this name (one path component) is a package: its part
// after the last "." (a "." that is not the first character), letter case
// ignored, is one of the package endings.
bool isPackageName(std::string_view name);

}  // namespace ostrin::platform
