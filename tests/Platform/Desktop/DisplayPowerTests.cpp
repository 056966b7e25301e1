#include "Platform/Desktop/DisplayPower.hpp"
#include "TemporaryFolder.hpp"

#include <gtest/gtest.h>

namespace ostrin::platform {
namespace {

TEST(DisplayPower, TheDisplaysSleepWhenEveryConnectedOneIsOff) {
  TemporaryFolder drm;
  drm.file("card0-eDP-1/status", "connected\n");
  drm.file("card0-eDP-1/dpms", "Off\n");
  drm.file("card0-HDMI-A-1/status", "disconnected\n");
  drm.file("card0-HDMI-A-1/dpms", "On\n");
  drm.file("card0/dev", "226:0\n");
  EXPECT_EQ(displaysAsleep(readDisplayConnectors(drm.path())), true);
  drm.file("card0-DP-1/status", "connected\n");
  drm.file("card0-DP-1/dpms", "On\n");
  EXPECT_EQ(displaysAsleep(readDisplayConnectors(drm.path())), false);
  EXPECT_EQ(displaysAsleep({{"disconnected", "Off"}}), std::nullopt);
  EXPECT_EQ(displaySleepArguments(), (std::vector<std::string>{"/usr/bin/xset", "dpms", "force", "off"}));
}

}  // namespace
}  // namespace ostrin::platform
