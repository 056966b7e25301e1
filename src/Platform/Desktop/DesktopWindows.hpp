#pragma once
// The windows of an X11 session as its window manager lists them (the
// EWMH client list, each window's process and hidden state, the active
// window), and the polite close a window's close button makes: the window
// manager asks the app to close it, and the app may ask about unsaved work
// first. Where there is no X11 session nothing is listed and nothing closed;
// an app is never ended any other way. Each call opens its own connection.

#include <cstdint>
#include <optional>
#include <vector>

namespace ostrin::platform {

struct DesktopWindow {
  std::uint64_t id = 0;
  // The process that owns it, as the window says; 0 when it does not say.
  std::int64_t pid = 0;
  // Minimized or otherwise hidden by the window manager.
  bool hidden = false;
  // The active window.
  bool active = false;

  bool operator==(const DesktopWindow&) const = default;
};

// The session's windows; none when there is no X11 session whose window
// manager lists its windows.
std::optional<std::vector<DesktopWindow>> desktopWindows();

// Asks the window manager to close the window the way its close button does.
// False when the request could not be sent.
bool askToCloseWindow(std::uint64_t window);

// Whether a process's app is in front (one of its windows is active) and
// hidden (every one of its windows is hidden and none is active); none when
// the process has no window.
struct WindowState {
  bool front = false;
  bool hidden = false;

  bool operator==(const WindowState&) const = default;
};
std::optional<WindowState> windowState(const std::vector<DesktopWindow>& windows, std::int64_t pid);

}  // namespace ostrin::platform
