#include "Platform/Desktop/DesktopBus.hpp"

#include <systemd/sd-bus.h>

#include <fcntl.h>

#include <functional>
#include <memory>

namespace ostrin::platform::DesktopBus {
namespace {

struct DesktopBusCloser {
  void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
struct DesktopMessageReleaser {
  void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};
using DesktopBusHandle = std::unique_ptr<sd_bus, DesktopBusCloser>;
using DesktopMessage = std::unique_ptr<sd_bus_message, DesktopMessageReleaser>;

constexpr std::uint64_t busTimeLimit = 10'000'000;  // microseconds

struct Target {
  bool system;
  const char* destination;
  const char* path;
  const char* interface;
};

constexpr Target logind{true, "org.freedesktop.login1", "/org/freedesktop/login1", "org.freedesktop.login1.Manager"};
constexpr Target screenSaver{false, "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                             "org.freedesktop.ScreenSaver"};

// Calls the method and hands the answer to read; the outcome says whether
// both went through.
Outcome busCall(const Target& target, const char* member, const std::function<bool(sd_bus_message*)>& append,
                const std::function<bool(sd_bus_message*)>& read) {
  sd_bus* opened = nullptr;
  const int open = target.system ? sd_bus_open_system(&opened) : sd_bus_open_user(&opened);
  if (open < 0 || opened == nullptr) return {false, target.system ? "no system bus" : "no session bus"};
  const DesktopBusHandle bus(opened);
  sd_bus_message* made = nullptr;
  if (sd_bus_message_new_method_call(bus.get(), &made, target.destination, target.path, target.interface, member) < 0) {
    return {false, "the call could not be made"};
  }
  const DesktopMessage call(made);
  if (append && !append(call.get())) return {false, "the call could not be made"};
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* answered = nullptr;
  const int result = sd_bus_call(bus.get(), call.get(), busTimeLimit, &error, &answered);
  std::string failure;
  if (result < 0) {
    failure = error.name ? std::string(error.name) + (error.message ? std::string(": ") + error.message : "")
                         : "no answer";
  }
  sd_bus_error_free(&error);
  if (result < 0) return {false, failure};
  const DesktopMessage answer(answered);
  if (read && !read(answer.get())) return {false, "the answer could not be read"};
  return {true, {}};
}

bool appendFlag(sd_bus_message* message, bool on) {
  const int value = on ? 1 : 0;
  return sd_bus_message_append_basic(message, 'b', &value) >= 0;
}

bool appendText(sd_bus_message* message, std::string_view text) {
  const std::string owned(text);
  return sd_bus_message_append_basic(message, 's', owned.c_str()) >= 0;
}

// A property read through org.freedesktop.DBus.Properties.Get of one basic type.
template <class T>
std::optional<T> property(bool system, const char* destination, const char* path, const char* interface,
                          const char* name, char type) {
  const Target target{system, destination, path, "org.freedesktop.DBus.Properties"};
  T value{};
  const char contents[2] = {type, '\0'};
  const auto outcome = busCall(
      target, "Get", [&](sd_bus_message* m) { return appendText(m, interface) && appendText(m, name); },
      [&](sd_bus_message* m) {
        return sd_bus_message_enter_container(m, 'v', contents) >= 0 && sd_bus_message_read(m, contents, &value) >= 0;
      });
  if (!outcome.done) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> canPower(std::string_view action) {
  const std::string member = "Can" + std::string(action);
  std::string answer;
  const auto outcome = busCall(logind, member.c_str(), nullptr, [&](sd_bus_message* m) {
    const char* text = nullptr;
    if (sd_bus_message_read(m, "s", &text) < 0 || text == nullptr) return false;
    answer = text;
    return true;
  });
  if (!outcome.done) return std::nullopt;
  return answer;
}

Outcome power(std::string_view action) {
  const std::string member(action);
  return busCall(logind, member.c_str(), [](sd_bus_message* m) { return appendFlag(m, false); }, nullptr);
}

std::optional<bool> sessionLocked() {
  const auto locked = property<int>(true, "org.freedesktop.login1", "/org/freedesktop/login1/session/auto",
                                    "org.freedesktop.login1.Session", "LockedHint", 'b');
  if (!locked) return std::nullopt;
  return *locked != 0;
}

Outcome lockScreen() { return busCall(screenSaver, "Lock", nullptr, nullptr); }

Outcome startScreenSaver() {
  return busCall(screenSaver, "SetActive", [](sd_bus_message* m) { return appendFlag(m, true); }, nullptr);
}

Outcome logOut() {
  const Target session{false, "org.gnome.SessionManager", "/org/gnome/SessionManager", "org.gnome.SessionManager"};
  // Mode 1: no confirmation of the session manager's own; apps with unsaved
  // work still ask.
  return busCall(
      session, "Logout",
      [](sd_bus_message* m) {
        const std::uint32_t mode = 1;
        return sd_bus_message_append_basic(m, 'u', &mode) >= 0;
      },
      nullptr);
}

std::optional<bool> wirelessEnabled() {
  const auto on = property<int>(true, "org.freedesktop.NetworkManager", "/org/freedesktop/NetworkManager",
                                "org.freedesktop.NetworkManager", "WirelessEnabled", 'b');
  if (!on) return std::nullopt;
  return *on != 0;
}

Outcome setWirelessEnabled(bool on) {
  const Target target{true, "org.freedesktop.NetworkManager", "/org/freedesktop/NetworkManager",
                      "org.freedesktop.DBus.Properties"};
  return busCall(
      target, "Set",
      [&](sd_bus_message* m) {
        return appendText(m, "org.freedesktop.NetworkManager") && appendText(m, "WirelessEnabled") &&
               sd_bus_message_open_container(m, 'v', "b") >= 0 && appendFlag(m, on) &&
               sd_bus_message_close_container(m) >= 0;
      },
      nullptr);
}

std::optional<std::uint32_t> portalColorScheme() {
  const Target portal{false, "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                      "org.freedesktop.portal.Settings"};
  std::uint32_t scheme = 0;
  const auto outcome = busCall(
      portal, "ReadOne",
      [](sd_bus_message* m) { return appendText(m, "org.freedesktop.appearance") && appendText(m, "color-scheme"); },
      [&](sd_bus_message* m) {
        return sd_bus_message_enter_container(m, 'v', "u") >= 0 && sd_bus_message_read(m, "u", &scheme) >= 0;
      });
  if (!outcome.done) return std::nullopt;
  return scheme;
}

std::optional<int> inhibitSleep(bool display, std::string_view why) {
  int held = -1;
  const auto outcome = busCall(
      logind, "Inhibit",
      [&](sd_bus_message* m) {
        return appendText(m, display ? "sleep:idle" : "sleep") && appendText(m, "Ostrin") && appendText(m, why) &&
               appendText(m, "block");
      },
      [&](sd_bus_message* m) {
        int descriptor = -1;
        if (sd_bus_message_read(m, "h", &descriptor) < 0 || descriptor < 0) return false;
        // The answer owns its descriptor; the hold needs one of its own.
        held = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 3);
        return held >= 0;
      });
  if (!outcome.done) return std::nullopt;
  return held;
}

}  // namespace ostrin::platform::DesktopBus
