#include "Platform/Desktop/DesktopWindows.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace ostrin::platform {
namespace {

// Xlib's own handler ends the process on any protocol error, such as a
// window that closed while it was being read; here such an error only
// leaves that window's answer empty.
int ignoreError(Display*, XErrorEvent*) {
  return 0;
}

class Connection {
 public:
  Connection() {
    // Without a display to open, Xlib is not even loaded.
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return;
    // Connections are opened from whichever thread a tool runs on, so Xlib
    // is made thread-safe before its first use.
    static std::once_flag setUp;
    std::call_once(setUp, [] {
      XInitThreads();
      XSetErrorHandler(ignoreError);
    });
    display_ = XOpenDisplay(nullptr);
  }
  ~Connection() {
    if (display_) XCloseDisplay(display_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  Display* display() const { return display_; }
  Atom atom(const char* name) const { return XInternAtom(display_, name, False); }

  // A property of 32-bit items; none when the window lacks it.
  std::optional<std::vector<unsigned long>> items(Window window, const char* property, Atom type) const {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, window, atom(property), 0, 4096, False, type, &actualType, &format, &count, &left,
                           &data) != Success ||
        !data) {
      return std::nullopt;
    }
    std::optional<std::vector<unsigned long>> out;
    if (format == 32 && actualType == type) {
      // Xlib hands 32-bit items over as longs.
      const auto* values = reinterpret_cast<const unsigned long*>(data);
      out = std::vector<unsigned long>(values, values + count);
    }
    XFree(data);
    return out;
  }

 private:
  Display* display_ = nullptr;
};

}  // namespace

std::optional<std::vector<DesktopWindow>> desktopWindows() {
  const Connection connection;
  if (!connection.display()) return std::nullopt;
  const Window root = DefaultRootWindow(connection.display());
  const auto clients = connection.items(root, "_NET_CLIENT_LIST", XA_WINDOW);
  if (!clients) return std::nullopt;
  const auto active = connection.items(root, "_NET_ACTIVE_WINDOW", XA_WINDOW);
  const Atom hiddenState = connection.atom("_NET_WM_STATE_HIDDEN");
  std::vector<DesktopWindow> windows;
  for (const unsigned long client : *clients) {
    DesktopWindow window;
    window.id = client;
    if (const auto pid = connection.items(client, "_NET_WM_PID", XA_CARDINAL); pid && !pid->empty()) {
      window.pid = static_cast<std::int64_t>(pid->front());
    }
    if (const auto states = connection.items(client, "_NET_WM_STATE", XA_ATOM)) {
      window.hidden = std::find(states->begin(), states->end(), hiddenState) != states->end();
    }
    window.active = active && !active->empty() && active->front() == client;
    windows.push_back(window);
  }
  return windows;
}

bool askToCloseWindow(std::uint64_t window) {
  const Connection connection;
  if (!connection.display()) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = connection.atom("_NET_CLOSE_WINDOW");
  event.xclient.format = 32;
  event.xclient.data.l[0] = CurrentTime;
  // Source indication 2: a request on the person's behalf, as a pager makes.
  event.xclient.data.l[1] = 2;
  const Window root = DefaultRootWindow(connection.display());
  const Status sent = XSendEvent(connection.display(), root, False,
                                 SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XSync(connection.display(), False);
  return sent != 0;
}

std::optional<WindowState> windowState(const std::vector<DesktopWindow>& windows, std::int64_t pid) {
  bool any = false;
  bool front = false;
  bool allHidden = true;
  for (const auto& window : windows) {
    if (window.pid != pid || pid == 0) continue;
    any = true;
    front = front || window.active;
    allHidden = allHidden && window.hidden;
  }
  if (!any) return std::nullopt;
  return WindowState{front, allHidden && !front};
}

}  // namespace ostrin::platform
