#pragma once
// The symbols the interface names, drawn on Linux with the desktop's icon
// theme: each symbol name maps to an icon of the freedesktop naming standard,
// so the theme the person chose draws it. A symbol without its own icon falls
// back to a plain one rather than to nothing.

#include <string>
#include <string_view>

namespace ostrin {

// The freedesktop icon name that draws the symbol.
std::string themeIconName(std::string_view symbol);

// The icon of a file type by its MIME type ("application/pdf" gives
// "application-pdf"), as icon themes name them.
std::string mimeIconName(std::string_view mimeType);

}  // namespace ostrin
