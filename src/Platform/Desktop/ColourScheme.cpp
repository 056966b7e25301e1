#include "Platform/Desktop/ColourScheme.hpp"

#include <systemd/sd-bus.h>

#include <memory>

namespace ostrin::platform {
namespace {

struct SchemeBusCloser {
  void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
struct SchemeMessageReleaser {
  void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};

}  // namespace

ColourScheme colourSchemeOfPortalValue(std::uint32_t value) {
  switch (value) {
    case 1: return ColourScheme::dark;
    case 2: return ColourScheme::light;
    default: return ColourScheme::noPreference;
  }
}

std::optional<ColourScheme> desktopColourScheme(std::chrono::milliseconds timeLimit) {
  sd_bus* opened = nullptr;
  if (sd_bus_open_user(&opened) < 0 || opened == nullptr) return std::nullopt;
  const std::unique_ptr<sd_bus, SchemeBusCloser> bus(opened);

  sd_bus_message* made = nullptr;
  if (sd_bus_message_new_method_call(bus.get(), &made, "org.freedesktop.portal.Desktop",
                                     "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings",
                                     "Read") < 0)
    return std::nullopt;
  const std::unique_ptr<sd_bus_message, SchemeMessageReleaser> call(made);
  if (sd_bus_message_append_basic(call.get(), 's', "org.freedesktop.appearance") < 0 ||
      sd_bus_message_append_basic(call.get(), 's', "color-scheme") < 0)
    return std::nullopt;

  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* answered = nullptr;
  const auto microseconds =
      static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(timeLimit).count());
  const int result = sd_bus_call(bus.get(), call.get(), microseconds, &error, &answered);
  sd_bus_error_free(&error);
  if (result < 0 || answered == nullptr) return std::nullopt;
  const std::unique_ptr<sd_bus_message, SchemeMessageReleaser> answer(answered);

  // The number comes in a variant, which older portals wrap in one more; a
  // container that is not there is left unread, so both forms are entered.
  (void)sd_bus_message_enter_container(answer.get(), 'v', "v");
  if (sd_bus_message_enter_container(answer.get(), 'v', "u") < 0) return std::nullopt;
  std::uint32_t value = 0;
  if (sd_bus_message_read(answer.get(), "u", &value) < 0) return std::nullopt;
  return colourSchemeOfPortalValue(value);
}

}  // namespace ostrin::platform
