// Xlib's functions as this program calls them, each handing the call on to
// libX11 loaded on first use. Only the X11 session's windows need it (which
// app is in front or hidden, closing an app's windows to quit it), yet linked
// in at start it brings xcb, Xau, Xdmcp and bsd into every process; so the
// program is linked against these definitions instead, and the callers keep
// calling Xlib's own interface, from its own header.
//
// Built on its own with hidden visibility (see src/Platform/CMakeLists.txt).

#include <X11/Xlib.h>

#include "Platform/System/LoadedLibrary.hpp"

#include <optional>

namespace {

using ostrin::platform::foundIn;

struct X11Functions {
  decltype(&XInitThreads) initThreads = nullptr;
  decltype(&XSetErrorHandler) setErrorHandler = nullptr;
  decltype(&XOpenDisplay) openDisplay = nullptr;
  decltype(&XCloseDisplay) closeDisplay = nullptr;
  decltype(&XInternAtom) internAtom = nullptr;
  decltype(&XGetWindowProperty) getWindowProperty = nullptr;
  decltype(&XFree) free = nullptr;
  decltype(&XSendEvent) sendEvent = nullptr;
  decltype(&XSync) sync = nullptr;
};

// Null when libX11 cannot be loaded or lacks a function; then it stays so for
// the life of the process, and no display can be opened, as on a computer
// without an X11 session.
const X11Functions* x11Functions() {
  static const std::optional<X11Functions> loaded = []() -> std::optional<X11Functions> {
    void* library = ostrin::platform::loadedLibrary(OSTRIN_X11_LIBRARY);
    if (library == nullptr) return std::nullopt;
    X11Functions f;
    const bool complete =
        foundIn(library, "XInitThreads", f.initThreads) && foundIn(library, "XSetErrorHandler", f.setErrorHandler) &&
        foundIn(library, "XOpenDisplay", f.openDisplay) && foundIn(library, "XCloseDisplay", f.closeDisplay) &&
        foundIn(library, "XInternAtom", f.internAtom) && foundIn(library, "XGetWindowProperty", f.getWindowProperty) &&
        foundIn(library, "XFree", f.free) && foundIn(library, "XSendEvent", f.sendEvent) &&
        foundIn(library, "XSync", f.sync);
    if (!complete) return std::nullopt;
    return f;
  }();
  return loaded ? &*loaded : nullptr;
}

}  // namespace

extern "C" {

Status XInitThreads() {
  const auto* f = x11Functions();
  return f != nullptr ? f->initThreads() : 0;
}

XErrorHandler XSetErrorHandler(XErrorHandler handler) {
  const auto* f = x11Functions();
  return f != nullptr ? f->setErrorHandler(handler) : nullptr;
}

Display* XOpenDisplay(const char* name) {
  const auto* f = x11Functions();
  return f != nullptr ? f->openDisplay(name) : nullptr;
}

// The functions below take a display, which only a loaded libX11 gives.

int XCloseDisplay(Display* display) {
  const auto* f = x11Functions();
  return f != nullptr ? f->closeDisplay(display) : 0;
}

Atom XInternAtom(Display* display, const char* name, Bool onlyIfExists) {
  const auto* f = x11Functions();
  return f != nullptr ? f->internAtom(display, name, onlyIfExists) : None;
}

int XGetWindowProperty(Display* display, Window window, Atom property, long offset, long length, Bool remove,
                       Atom requestedType, Atom* actualType, int* format, unsigned long* count, unsigned long* left,
                       unsigned char** data) {
  const auto* f = x11Functions();
  if (f == nullptr) return BadImplementation;
  return f->getWindowProperty(display, window, property, offset, length, remove, requestedType, actualType, format,
                              count, left, data);
}

int XFree(void* data) {
  const auto* f = x11Functions();
  return f != nullptr ? f->free(data) : 0;
}

Status XSendEvent(Display* display, Window window, Bool propagate, long mask, XEvent* event) {
  const auto* f = x11Functions();
  return f != nullptr ? f->sendEvent(display, window, propagate, mask, event) : 0;
}

int XSync(Display* display, Bool discard) {
  const auto* f = x11Functions();
  return f != nullptr ? f->sync(display, discard) : 0;
}

}  // extern "C"
