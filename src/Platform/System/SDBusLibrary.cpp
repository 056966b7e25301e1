// sd-bus's functions as this program calls them, each handing the call on to
// libsystemd loaded on first use. Only a few paths talk to a bus (the
// inhibitors that keep the computer awake, showing items in the desktop's
// file manager), yet linked in at start libsystemd brings gcrypt, lz4, zstd,
// lzma and cap into every process; so the program is linked against these
// definitions instead, and the callers keep calling sd-bus's own interface,
// from its own header.
//
// Built on its own with hidden visibility (see src/Platform/CMakeLists.txt).

#include <systemd/sd-bus.h>

#include "Platform/System/LoadedLibrary.hpp"

#include <cerrno>
#include <cstdarg>
#include <optional>

namespace {

using ostrin::platform::foundIn;

struct SDBusFunctions {
  decltype(&sd_bus_open_user) openUser = nullptr;
  decltype(&sd_bus_open_system) openSystem = nullptr;
  decltype(&sd_bus_flush_close_unref) flushCloseUnref = nullptr;
  decltype(&sd_bus_call) call = nullptr;
  decltype(&sd_bus_error_free) errorFree = nullptr;
  decltype(&sd_bus_message_new_method_call) messageNewMethodCall = nullptr;
  decltype(&sd_bus_message_unref) messageUnref = nullptr;
  decltype(&sd_bus_message_append_basic) messageAppendBasic = nullptr;
  decltype(&sd_bus_message_open_container) messageOpenContainer = nullptr;
  decltype(&sd_bus_message_close_container) messageCloseContainer = nullptr;
  decltype(&sd_bus_message_enter_container) messageEnterContainer = nullptr;
  decltype(&sd_bus_message_readv) messageReadv = nullptr;
};

// Null when libsystemd cannot be loaded or lacks a function; then it stays so
// for the life of the process, and no bus can be opened, as when there is
// none to connect to.
const SDBusFunctions* sdBusFunctions() {
  static const std::optional<SDBusFunctions> loaded = []() -> std::optional<SDBusFunctions> {
    void* library = ostrin::platform::loadedLibrary(OSTRIN_SDBUS_LIBRARY);
    if (library == nullptr) return std::nullopt;
    SDBusFunctions f;
    const bool complete =
        foundIn(library, "sd_bus_open_user", f.openUser) && foundIn(library, "sd_bus_open_system", f.openSystem) &&
        foundIn(library, "sd_bus_flush_close_unref", f.flushCloseUnref) && foundIn(library, "sd_bus_call", f.call) &&
        foundIn(library, "sd_bus_error_free", f.errorFree) &&
        foundIn(library, "sd_bus_message_new_method_call", f.messageNewMethodCall) &&
        foundIn(library, "sd_bus_message_unref", f.messageUnref) &&
        foundIn(library, "sd_bus_message_append_basic", f.messageAppendBasic) &&
        foundIn(library, "sd_bus_message_open_container", f.messageOpenContainer) &&
        foundIn(library, "sd_bus_message_close_container", f.messageCloseContainer) &&
        foundIn(library, "sd_bus_message_enter_container", f.messageEnterContainer) &&
        foundIn(library, "sd_bus_message_readv", f.messageReadv);
    if (!complete) return std::nullopt;
    return f;
  }();
  return loaded ? &*loaded : nullptr;
}

// What every call answers without the library: sd-bus's own negative errno
// for a needed shared library that cannot be reached.
constexpr int sdBusMissing = -ELIBACC;

}  // namespace

extern "C" {

int sd_bus_open_user(sd_bus** bus) {
  const auto* f = sdBusFunctions();
  return f != nullptr ? f->openUser(bus) : sdBusMissing;
}

int sd_bus_open_system(sd_bus** bus) {
  const auto* f = sdBusFunctions();
  return f != nullptr ? f->openSystem(bus) : sdBusMissing;
}

// The functions below take a bus, a message or an error that only a loaded
// libsystemd gives; an error it never filled holds nothing to free.

sd_bus* sd_bus_flush_close_unref(sd_bus* bus) {
  const auto* f = sdBusFunctions();
  return f != nullptr ? f->flushCloseUnref(bus) : nullptr;
}

int sd_bus_call(sd_bus* bus, sd_bus_message* message, uint64_t microseconds, sd_bus_error* error,
                sd_bus_message** reply) {
  const auto* f = sdBusFunctions();
  return f != nullptr ? f->call(bus, message, microseconds, error, reply) : sdBusMissing;
}

void sd_bus_error_free(sd_bus_error* error) {
  if (const auto* f = sdBusFunctions()) f->errorFree(error);
}

int sd_bus_message_new_method_call(sd_bus* bus, sd_bus_message** message, const char* destination, const char* path,
                                   const char* interface, const char* member) {
  const auto* f = sdBusFunctions();
  return f != nullptr ? f->messageNewMethodCall(bus, message, destination, path, interface, member) : sdBusMissing;
}

sd_bus_message* sd_bus_message_unref(sd_bus_message* message) {
  const auto* f = sdBusFunctions();
  return f != nullptr ? f->messageUnref(message) : nullptr;
}

int sd_bus_message_append_basic(sd_bus_message* message, char type, const void* value) {
  const auto* f = sdBusFunctions();
  return f != nullptr ? f->messageAppendBasic(message, type, value) : sdBusMissing;
}

int sd_bus_message_open_container(sd_bus_message* message, char type, const char* contents) {
  const auto* f = sdBusFunctions();
  return f != nullptr ? f->messageOpenContainer(message, type, contents) : sdBusMissing;
}

int sd_bus_message_close_container(sd_bus_message* message) {
  const auto* f = sdBusFunctions();
  return f != nullptr ? f->messageCloseContainer(message) : sdBusMissing;
}

int sd_bus_message_enter_container(sd_bus_message* message, char type, const char* contents) {
  const auto* f = sdBusFunctions();
  return f != nullptr ? f->messageEnterContainer(message, type, contents) : sdBusMissing;
}

// The values to read into are handed on as they came, through sd-bus's own
// form that takes them as a list.
int sd_bus_message_read(sd_bus_message* message, const char* types, ...) {
  const auto* f = sdBusFunctions();
  if (f == nullptr) return sdBusMissing;
  std::va_list values;
  va_start(values, types);
  const int result = f->messageReadv(message, types, values);
  va_end(values);
  return result;
}

}  // extern "C"
