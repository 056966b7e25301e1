#include "../TemporaryFolder.hpp"
#include "Platform/Network/RadioSwitches.hpp"

#include <gtest/gtest.h>

#include <linux/rfkill.h>

#include <cstring>

namespace ostrin::platform {
namespace {

void radioSwitch(const TemporaryFolder& folder, const std::string& name, const std::string& type, int index, int soft,
                 int hard) {
  folder.file("sys/class/rfkill/" + name + "/type", type + "\n");
  folder.file("sys/class/rfkill/" + name + "/index", std::to_string(index) + "\n");
  folder.file("sys/class/rfkill/" + name + "/soft", std::to_string(soft) + "\n");
  folder.file("sys/class/rfkill/" + name + "/hard", std::to_string(hard) + "\n");
}

TEST(RadioSwitches, OnlyWiFiSwitchesAreReadAndChanged) {
  TemporaryFolder folder;
  EXPECT_FALSE(hasWiFi(folder / "sys"));
  folder.folder("sys/class/net/wlan0/wireless");
  EXPECT_TRUE(hasWiFi(folder / "sys"));
  EXPECT_TRUE(wifiSwitches(folder / "sys").empty());

  radioSwitch(folder, "rfkill3", "wlan", 3, 1, 0);
  radioSwitch(folder, "rfkill0", "bluetooth", 0, 0, 0);
  radioSwitch(folder, "rfkill1", "wlan", 1, 0, 1);
  const auto switches = wifiSwitches(folder / "sys");
  EXPECT_EQ(switches, (std::vector<RadioSwitch>{{1, false, true}, {3, true, false}}));

  // One change event of the soft block per switch, as the kernel reads them.
  const auto control = folder.file("rfkill");
  ASSERT_EQ(setWiFiSwitches(switches, true, control), 0);
  const auto written = contentsOf(control);
  ASSERT_EQ(written.size(), 2 * sizeof(rfkill_event));
  rfkill_event event{};
  std::memcpy(&event, written.data() + sizeof event, sizeof event);
  EXPECT_EQ(event.idx, 3U);
  EXPECT_EQ(event.type, RFKILL_TYPE_WLAN);
  EXPECT_EQ(event.op, RFKILL_OP_CHANGE);
  EXPECT_EQ(event.soft, 0);
  EXPECT_EQ(setWiFiSwitches(switches, false, folder / "missing"), ENOENT);
}

}  // namespace
}  // namespace ostrin::platform
