#pragma once
// The desktop's own settings that stand for the Mac's: GNOME's color scheme
// and desktop picture and GTK's hidden files, read and written with gsettings
// and a fixed argument vector. A value is written as GVariant text that this
// file quotes itself, and a picture as a file URI it encodes itself, so no
// word of the person's ever reaches the program as anything but one quoted
// value.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::platform {

// The schema and key of one desktop setting.
struct DesktopKey {
  std::string_view schema;
  std::string_view key;
};

inline constexpr DesktopKey colorSchemeKey{"org.gnome.desktop.interface", "color-scheme"};
inline constexpr DesktopKey pictureKey{"org.gnome.desktop.background", "picture-uri"};
inline constexpr DesktopKey darkPictureKey{"org.gnome.desktop.background", "picture-uri-dark"};
inline constexpr DesktopKey showHiddenKey{"org.gtk.gtk4.Settings.FileChooser", "show-hidden"};

// Program path first.
std::vector<std::string> settingReadArguments(DesktopKey key);
std::vector<std::string> settingWriteArguments(DesktopKey key, std::string_view gvariantText);

// A GVariant string as gsettings prints it: 'prefer-dark'; none for any
// other text.
std::optional<std::string> readQuotedText(std::string_view output);
// true or false as gsettings prints them.
std::optional<bool> readFlagText(std::string_view output);
// The text as a GVariant string literal: quoted, with ' and \ escaped.
std::string quotedText(std::string_view text);

// file:// and the path with every byte outside the unreserved set and "/"
// percent-encoded.
std::string fileURI(std::string_view path);
// The path of a file:// URI, decoded; none for another kind of URI or a
// malformed escape.
std::optional<std::string> pathOfFileURI(std::string_view uri);

// The value as gsettings prints it; none without gsettings or the key.
std::optional<std::string> readDesktopSetting(DesktopKey key);
// Whether gsettings took the value.
bool writeDesktopSetting(DesktopKey key, std::string_view gvariantText);

}  // namespace ostrin::platform
