#include "Platform/Readings/NetworkCounters.hpp"

#include "Platform/Files/FileText.hpp"
#include "Platform/Files/FolderEntries.hpp"

#include <net/if.h>
#include <stdlib.h>

#include <charconv>

namespace ostrin::platform {

namespace {

std::optional<std::uint64_t> hexNumber(std::string_view text) {
  text = trimText(text);
  if (text.starts_with("0x")) text.remove_prefix(2);
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::uint64_t> numberFile(const std::string& path) {
  const auto text = fileText(path);
  return text ? unsignedNumber(*text) : std::nullopt;
}

}  // namespace

std::optional<InterfaceCounters> countedInterface(const InterfaceFacts& facts) {
  if (facts.operstate != "up" || facts.isVirtual || !facts.flags || (*facts.flags & IFF_LOOPBACK) != 0) {
    return std::nullopt;
  }
  if (!facts.received || !facts.sent) return std::nullopt;
  return InterfaceCounters{*facts.received, *facts.sent};
}

std::map<std::string, InterfaceCounters> readInterfaceCounters(const ReadingRoots& roots) {
  std::map<std::string, InterfaceCounters> counters;
  const std::string folder = roots.sys + "/class/net";
  for (const auto& name : folderEntries(folder).value_or(std::vector<std::string>())) {
    const std::string interface = folder + "/" + name;
    InterfaceFacts facts;
    facts.operstate = std::string(trimText(fileText(interface + "/operstate").value_or("")));
    const auto flags = fileText(interface + "/flags");
    facts.flags = flags ? hexNumber(*flags) : std::nullopt;
    if (char* resolved = ::realpath(interface.c_str(), nullptr)) {
      facts.isVirtual = std::string_view(resolved).find("/devices/virtual/") != std::string_view::npos;
      ::free(resolved);
    }
    facts.received = numberFile(interface + "/statistics/rx_bytes");
    facts.sent = numberFile(interface + "/statistics/tx_bytes");
    if (const auto counted = countedInterface(facts)) counters.emplace(name, *counted);
  }
  return counters;
}

NetworkRates networkRates(const std::map<std::string, InterfaceCounters>& previous,
                          const std::map<std::string, InterfaceCounters>& current, double seconds) {
  NetworkRates rates;
  if (!(seconds > 0)) return rates;
  for (const auto& [name, now] : current) {
    const auto before = previous.find(name);
    if (before == previous.end()) continue;
    if (now.received >= before->second.received) rates.received += static_cast<double>(now.received - before->second.received);
    if (now.sent >= before->second.sent) rates.sent += static_cast<double>(now.sent - before->second.sent);
  }
  rates.received /= seconds;
  rates.sent /= seconds;
  return rates;
}

}  // namespace ostrin::platform
