#include "Platform/Readings/NetworkCounters.hpp"
#include "TemporaryFolder.hpp"

#include <net/if.h>

#include <gtest/gtest.h>

namespace ostrin::platform {
namespace {

TEST(NetworkCounters, CountsRealInterfacesThatAreUp) {
  const InterfaceFacts wifi{"up", 0x1003, false, 1000, 200};
  struct Case {
    const char* what;
    InterfaceFacts facts;
    bool counted;
  };
  const Case cases[] = {
      {"wifi", wifi, true},
      {"down", {"down", 0x1002, false, 1000, 200}, false},
      {"loopback", {"up", IFF_UP | IFF_LOOPBACK, false, 1000, 200}, false},
      {"bridge", {"up", 0x1003, true, 1000, 200}, false},
      {"no counters", {"up", 0x1003, false, std::nullopt, 200}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(countedInterface(c.facts).has_value(), c.counted) << c.what;
}

TEST(NetworkCounters, RatesOverInterfacesBothReadingsHold) {
  const std::map<std::string, InterfaceCounters> before{{"eth0", {1000, 500}}, {"wlan0", {100, 100}}};
  const std::map<std::string, InterfaceCounters> after{{"eth0", {3000, 1500}}, {"wlan0", {50, 300}}, {"usb0", {9000, 9000}}};
  const auto rates = networkRates(before, after, 2);
  // wlan0's received counter went down (reset): 0 rather than a wrapped value.
  EXPECT_DOUBLE_EQ(rates.received, 1000);
  EXPECT_DOUBLE_EQ(rates.sent, 600);
  EXPECT_EQ(networkRates(before, after, 0).received, 0);
}

TEST(NetworkCounters, ReadsSavedSample) {
  TemporaryFolder machine;
  const auto device = [&](const std::string& folder, const std::string& state, const std::string& flags) {
    machine.file(folder + "/operstate", state + "\n");
    machine.file(folder + "/flags", flags + "\n");
    machine.file(folder + "/statistics/rx_bytes", "700\n");
    machine.file(folder + "/statistics/tx_bytes", "70\n");
  };
  device("devices/pci0000:00/net/eth0", "up", "0x1003");
  device("devices/virtual/net/lo", "unknown", "0x9");
  device("devices/virtual/net/docker0", "up", "0x1003");
  device("devices/pci0000:00/net/wlan0", "down", "0x1002");
  for (const char* name : {"eth0", "wlan0"}) {
    makeLinkAt(machine / ("sys/class/net/" + std::string(name)), machine / ("devices/pci0000:00/net/" + std::string(name)));
  }
  for (const char* name : {"lo", "docker0"}) {
    makeLinkAt(machine / ("sys/class/net/" + std::string(name)), machine / ("devices/virtual/net/" + std::string(name)));
  }
  const auto counters = readInterfaceCounters({machine / "proc", machine / "sys"});
  EXPECT_EQ(counters, (std::map<std::string, InterfaceCounters>{{"eth0", {700, 70}}}));
}

}  // namespace
}  // namespace ostrin::platform
