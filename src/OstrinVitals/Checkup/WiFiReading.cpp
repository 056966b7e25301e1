#include "OstrinVitals/Checkup/WiFiReading.hpp"

#include "Platform/Files/FileText.hpp"
#include "Platform/Files/FolderEntries.hpp"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <tuple>
#include <vector>

namespace ostrin::vitals::WiFiReading {
namespace {

bool exists(const std::string& path) {
  return ::access(path.c_str(), F_OK) == 0;
}

std::optional<std::int64_t> wholeLevel(std::string_view field) {
  // The driver marks a value it updated with a trailing full stop.
  if (field.ends_with('.')) field.remove_suffix(1);
  const auto value = platform::decimalNumber(field.starts_with('-') ? field.substr(1) : field);
  if (!value) return std::nullopt;
  return static_cast<std::int64_t>(std::lround(field.starts_with('-') ? -*value : *value));
}

// Whether an rfkill switch of the interface's radio blocks it; none when
// the radio has no switch.
std::optional<bool> radioBlocked(const std::string& phy) {
  std::optional<bool> blocked;
  for (const auto& name : platform::folderEntries(phy).value_or(std::vector<std::string>())) {
    if (!name.starts_with("rfkill")) continue;
    for (const char* state : {"/soft", "/hard"}) {
      const auto text = platform::fileText(phy + "/" + name + state);
      if (!text) continue;
      blocked = blocked.value_or(false) || platform::trimText(*text) == "1";
    }
  }
  return blocked;
}

}  // namespace

std::pair<std::optional<std::int64_t>, std::optional<std::int64_t>> levels(std::string_view text,
                                                                           std::string_view interface) {
  for (const auto line : platform::textLines(text)) {
    const auto fields = platform::textFields(line);
    // face: status link level noise …
    if (fields.size() < 5 || fields[0] != std::string(interface) + ":") continue;
    auto level = wholeLevel(fields[3]);
    auto noise = wholeLevel(fields[4]);
    if (level == 0) level.reset();
    if (noise == 0 || noise == -256) noise.reset();
    return {level, noise};
  }
  return {std::nullopt, std::nullopt};
}

std::optional<Link> read(const platform::ReadingRoots& roots) {
  const std::string folder = roots.sys + "/class/net";
  auto names = platform::folderEntries(folder).value_or(std::vector<std::string>());
  std::sort(names.begin(), names.end());
  for (const auto& name : names) {
    const std::string device = folder + "/" + name;
    if (!exists(device + "/wireless") && !exists(device + "/phy80211")) continue;
    Link link;
    link.interface = name;
    if (const auto blocked = radioBlocked(device + "/phy80211")) {
      link.isOn = !*blocked;
    } else {
      // A radio without a switch is on while its interface is up.
      const auto flags = platform::fileText(device + "/flags");
      const auto value = flags ? platform::trimText(*flags) : std::string_view();
      unsigned long bits = 0;
      const auto digits = value.starts_with("0x") ? value.substr(2) : std::string_view();
      const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), bits, 16);
      link.isOn = !digits.empty() && error == std::errc() && end == digits.data() + digits.size() && (bits & 1) != 0;
    }
    if (link.isOn) {
      if (const auto text = platform::fileText(roots.proc + "/net/wireless")) {
        std::tie(link.rssi, link.noise) = levels(*text, name);
      }
    }
    return link;
  }
  return std::nullopt;
}

}  // namespace ostrin::vitals::WiFiReading
