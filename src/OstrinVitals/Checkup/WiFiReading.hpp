#pragma once
// The current Wi-Fi link, read every check-up: the wireless interface of
// /sys/class/net, whether its radio is on (rfkill), and the signal and
// noise the driver reports in /proc/net/wireless. The link's speed needs
// nl80211, so it stays absent.

#include "Platform/Readings/ReadingText.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ostrin::vitals::WiFiReading {

struct Link {
  std::string interface;
  bool isOn = false;
  // dBm; absent when the radio is off or the driver gives none.
  std::optional<std::int64_t> rssi;
  std::optional<std::int64_t> noise;
  // Mbit/s.
  std::optional<double> transmitRate;
  bool operator==(const Link&) const = default;
};

// The signal level and noise of the interface in /proc/net/wireless's text;
// each absent when the driver reports none (0, or noise -256).
std::pair<std::optional<std::int64_t>, std::optional<std::int64_t>> levels(std::string_view text,
                                                                           std::string_view interface);

// The first wireless interface in name order; none without one.
std::optional<Link> read(const platform::ReadingRoots& roots);

}  // namespace ostrin::vitals::WiFiReading
