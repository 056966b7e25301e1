#include "Platform/Network/RadioSwitches.hpp"

#include "Platform/Files/FileDescriptor.hpp"
#include "Platform/Files/FileText.hpp"
#include "Platform/Files/FolderEntries.hpp"
#include "Platform/Readings/ReadingText.hpp"

#include <fcntl.h>
#include <linux/rfkill.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

namespace ostrin::platform {
namespace {

std::optional<std::string> switchText(const std::string& path) {
  const auto text = fileText(path);
  if (!text) return std::nullopt;
  return std::string(trimText(*text));
}

bool radioFileExists(const std::string& path) {
  return ::access(path.c_str(), F_OK) == 0;
}

}  // namespace

std::vector<RadioSwitch> wifiSwitches(const std::string& sys) {
  const std::string folder = sys + "/class/rfkill";
  std::vector<RadioSwitch> switches;
  for (const auto& name : folderEntries(folder).value_or(std::vector<std::string>())) {
    const std::string entry = folder + "/" + name;
    if (switchText(entry + "/type") != "wlan") continue;
    const auto index = switchText(entry + "/index");
    const auto number = index ? unsignedNumber(*index) : std::nullopt;
    if (!number || *number > UINT32_MAX) continue;
    switches.push_back(
        {static_cast<std::uint32_t>(*number), switchText(entry + "/soft") == "1", switchText(entry + "/hard") == "1"});
  }
  std::sort(switches.begin(), switches.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
  return switches;
}

bool hasWiFi(const std::string& sys) {
  if (!wifiSwitches(sys).empty()) return true;
  const std::string folder = sys + "/class/net";
  const auto names = folderEntries(folder).value_or(std::vector<std::string>());
  return std::any_of(names.begin(), names.end(), [&](const std::string& name) {
    return radioFileExists(folder + "/" + name + "/wireless") || radioFileExists(folder + "/" + name + "/phy80211");
  });
}

int setWiFiSwitches(const std::vector<RadioSwitch>& switches, bool on, const std::string& control) {
  const FileDescriptor device(::open(control.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!device.isOpen()) return errno;
  for (const auto& radio : switches) {
    rfkill_event event{};
    event.idx = radio.index;
    event.type = RFKILL_TYPE_WLAN;
    event.op = RFKILL_OP_CHANGE;
    event.soft = on ? 0 : 1;
    ssize_t written = -1;
    do {
      written = ::write(device.get(), &event, sizeof event);
    } while (written < 0 && errno == EINTR);
    if (written < 0) return errno;
    if (written != static_cast<ssize_t>(sizeof event)) return EIO;
  }
  return 0;
}

}  // namespace ostrin::platform
