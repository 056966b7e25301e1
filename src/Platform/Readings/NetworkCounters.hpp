#pragma once
// Bytes received and sent since start-up by the machine's real network
// interfaces: those that are up, not the loopback and not virtual (bridges,
// tunnels, container veths count traffic that a real interface counts too).
// Traffic per process is not something Linux keeps, so there is none.

#include "Platform/Readings/ReadingText.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace ostrin::platform {

struct InterfaceCounters {
  std::uint64_t received = 0;
  std::uint64_t sent = 0;

  bool operator==(const InterfaceCounters&) const = default;
};

// What /sys/class/net/<name> tells about one interface.
struct InterfaceFacts {
  std::string operstate;
  // The interface's flags (its "flags" file, hexadecimal).
  std::optional<std::uint64_t> flags;
  // Its folder resolves below /sys/devices/virtual.
  bool isVirtual = false;
  std::optional<std::uint64_t> received;
  std::optional<std::uint64_t> sent;
};

// The counters of an interface that counts: up, not loopback, not virtual,
// with both counters.
std::optional<InterfaceCounters> countedInterface(const InterfaceFacts& facts);

std::map<std::string, InterfaceCounters> readInterfaceCounters(const ReadingRoots& roots);

struct NetworkRates {
  double received = 0;
  double sent = 0;
};

// Bytes a second between two readings of the interfaces both hold; a counter
// that went down (the interface was reset) counts 0. Zero when seconds is
// not above 0.
NetworkRates networkRates(const std::map<std::string, InterfaceCounters>& previous,
                          const std::map<std::string, InterfaceCounters>& current, double seconds);

}  // namespace ostrin::platform
