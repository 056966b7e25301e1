#pragma once
// One app on this computer, as the workspace lists it: installed (a desktop
// entry) or running (a process of one). A plain value, copied freely.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace ostrin::tools {

struct MacApp {
  // The name shown to the person: the desktop entry's name.
  std::string name;
  // The desktop-file id ("org.gnome.TextEditor.desktop"), when there is one.
  std::optional<std::string> bundleIdentifier;
  // The desktop entry file that describes the app.
  std::string location;
  // Present exactly for an app that came from the running apps.
  std::optional<std::int32_t> processIdentifier;
  // Whether the app is in front, or hidden; absent where the desktop does not
  // tell (no window manager that can be asked), and for apps that do not run.
  std::optional<bool> isFrontmost;
  std::optional<bool> isHidden;
  // Its entry lies in a folder of the system's rather than one of the person's.
  bool isSystem = false;

  bool operator==(const MacApp&) const = default;
};

}  // namespace ostrin::tools

template <>
struct std::hash<ostrin::tools::MacApp> {
  std::size_t operator()(const ostrin::tools::MacApp& value) const noexcept;
};
