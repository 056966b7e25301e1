#include "Platform/Desktop/SettingsPanels.hpp"
#include "TemporaryFolder.hpp"

#include <gtest/gtest.h>

namespace ostrin::platform {
namespace {

TEST(SettingsPanels, APaneOpensItsPanelWithAFixedArgumentVector) {
  EXPECT_EQ(settingsPanelFor("com.apple.Sound-Settings.extension", std::nullopt), "sound");
  EXPECT_EQ(settingsPanelFor("com.apple.wifi-settings-extension", std::nullopt), "wifi");
  EXPECT_EQ(settingsPanelFor("com.apple.settings.PrivacySecurity.extension", "Privacy_AllFiles"), std::nullopt);
  EXPECT_EQ(settingsPanelFor("com.apple.Sound-Settings.extension", "Output"), std::nullopt);
  EXPECT_EQ(settingsPanelFor("sound; rm -rf ~", std::nullopt), std::nullopt);
  EXPECT_EQ(settingsPanelArguments("sound"), (std::vector<std::string>{"/usr/bin/gnome-control-center", "sound"}));
}

TEST(SettingsPanels, InstalledPanelsAreTheirEntries) {
  TemporaryFolder applications;
  applications.file("gnome-sound-panel.desktop");
  applications.file("gnome-wifi-panel.desktop");
  applications.file("org.gnome.Settings.desktop");
  EXPECT_EQ(installedPanels(applications.path()), (std::set<std::string>{"sound", "wifi"}));
}

}  // namespace
}  // namespace ostrin::platform
