#pragma once
// The kernel's switches of the machine's Wi-Fi radios (rfkill): which there
// are and whether they are blocked, read from /sys/class/rfkill, and the
// change of their soft block through the control device /dev/rfkill, which
// the session's person may write to. The switch a desktop turns where
// NetworkManager does not answer. The folders are arguments, so tests run on
// saved ones.

#include <cstdint>
#include <string>
#include <vector>

namespace ostrin::platform {

struct RadioSwitch {
  std::uint32_t index = 0;
  // Blocked by software (which can be undone here) or by a hardware key.
  bool soft = false;
  bool hard = false;
  bool operator==(const RadioSwitch&) const = default;
};

// The Wi-Fi switches under the sys folder's class/rfkill, in index order.
std::vector<RadioSwitch> wifiSwitches(const std::string& sys = "/sys");
// The machine has a Wi-Fi radio: a Wi-Fi switch, or a wireless interface
// under class/net.
bool hasWiFi(const std::string& sys = "/sys");
// Sets the soft block of each switch, one change event each: 0, or the
// error number of opening the control device or of a change it did not take.
int setWiFiSwitches(const std::vector<RadioSwitch>& switches, bool on, const std::string& control = "/dev/rfkill");

}  // namespace ostrin::platform
