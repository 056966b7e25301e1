#include "Platform/System/DesktopFileManager.hpp"

#include <systemd/sd-bus.h>

#include <memory>

namespace ostrin::platform {
namespace {

struct BusCloser {
  void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
struct MessageReleaser {
  void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};
using Bus = std::unique_ptr<sd_bus, BusCloser>;
using Message = std::unique_ptr<sd_bus_message, MessageReleaser>;

}  // namespace

std::string fileURL(const std::string& path) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                       byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == '/';
    if (plain) {
      url += c;
    } else {
      url += '%';
      url += hex[byte >> 4];
      url += hex[byte & 0xF];
    }
  }
  return url;
}

bool showItemsInFileManager(const std::vector<std::string>& paths, std::chrono::milliseconds timeLimit) {
  sd_bus* opened = nullptr;
  // A connection of its own: the calling thread may be any pool thread.
  if (sd_bus_open_user(&opened) < 0 || opened == nullptr) return false;
  const Bus bus(opened);

  sd_bus_message* made = nullptr;
  if (sd_bus_message_new_method_call(bus.get(), &made, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                     "org.freedesktop.FileManager1", "ShowItems") < 0)
    return false;
  const Message call(made);
  if (sd_bus_message_open_container(call.get(), 'a', "s") < 0) return false;
  for (const auto& path : paths) {
    if (sd_bus_message_append_basic(call.get(), 's', fileURL(path).c_str()) < 0) return false;
  }
  if (sd_bus_message_close_container(call.get()) < 0) return false;
  // No startup notification id: the window is not being launched by us.
  if (sd_bus_message_append_basic(call.get(), 's', "") < 0) return false;

  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* answer = nullptr;
  const auto microseconds = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(timeLimit).count());
  const int result = sd_bus_call(bus.get(), call.get(), microseconds, &error, &answer);
  sd_bus_error_free(&error);
  if (answer != nullptr) sd_bus_message_unref(answer);
  return result >= 0;
}

}  // namespace ostrin::platform
