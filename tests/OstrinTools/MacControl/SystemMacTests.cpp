#include "../../Platform/TemporaryFolder.hpp"
#include "CaughtFailure.hpp"
#include "FileTree.hpp"
#include "OstrinTools/MacControl/ChangeSettingTool.hpp"
#include "OstrinTools/MacControl/ScreenPowerTools.hpp"
#include "OstrinTools/MacControl/SystemMac.hpp"

#include <gtest/gtest.h>

namespace ostrin::tools {
namespace {

// A desktop without a bus or services unless the test gives them; it
// records what it was asked.
class MadeDesktop final : public DesktopAccess {
 public:
  std::optional<bool> dark;
  std::optional<Sound> level;
  bool wifiRadio = true;
  std::optional<bool> wifi;
  Outcome wifiOutcome{true, {}};
  std::map<std::string, std::string> powerAnswers;
  Outcome powerOutcome{true, {}};
  std::vector<std::string> powered;
  Outcome lockOutcome{true, {}};
  std::optional<bool> locked;
  std::optional<int> inhibitor;
  std::optional<bool> listed;
  std::vector<int> released;
  std::string trash;

  std::optional<bool> prefersDark() override { return dark; }
  bool setPrefersDark(bool on) override {
    dark = on;
    return true;
  }
  std::optional<Sound> sound() override { return level; }
  bool setVolume(double value) override {
    if (!level) return false;
    level->level = value;
    return true;
  }
  bool setMuted(bool muted) override {
    if (!level) return false;
    level->muted = muted;
    return true;
  }
  bool hasWiFi() override { return wifiRadio; }
  std::optional<bool> wireless() override { return wifi; }
  Outcome setWireless(bool on) override {
    if (wifiOutcome.done) wifi = on;
    return wifiOutcome;
  }
  std::optional<std::string> wallpaper() override { return std::nullopt; }
  bool setWallpaper(const std::string&) override { return false; }
  std::optional<bool> showsHidden() override { return std::nullopt; }
  bool setShowsHidden(bool) override { return false; }
  std::vector<Browser> browsers() override {
    return {{"Firefox ESR", "firefox-esr.desktop"}, {"Chromium", "chromium.desktop"}};
  }
  std::optional<std::string> defaultBrowserId() override { return "chromium.desktop"; }
  bool setDefaultBrowser(const std::string&) override { return true; }
  std::optional<std::string> canPower(const std::string& action) override {
    const auto answer = powerAnswers.find(action);
    if (answer == powerAnswers.end()) return std::nullopt;
    return answer->second;
  }
  Outcome power(const std::string& action) override {
    powered.push_back(action);
    return powerOutcome;
  }
  Outcome lockScreen() override { return lockOutcome; }
  Outcome startScreenSaver() override { return {true, {}}; }
  Outcome logOut() override { return {false, "org.freedesktop.DBus.Error.ServiceUnknown: no session manager"}; }
  bool sleepDisplays() override { return false; }
  std::optional<bool> displaysAsleep() override { return std::nullopt; }
  std::optional<bool> sessionLocked() override { return locked; }
  std::optional<int> inhibitSleep(bool) override { return inhibitor; }
  std::optional<bool> inhibitorListed() override { return listed; }
  void release(int descriptor) override { released.push_back(descriptor); }
  std::string trashFolder() override { return trash; }
};

template <class Body>
MacControlFailure macFailureOf(Body&& body) {
  try {
    body();
  } catch (const MacControlFailure& failure) {
    return failure;
  }
  ADD_FAILURE() << "no failure";
  return MacControlFailure::failed("");
}

class SystemMacTest : public ::testing::Test {
 protected:
  FileTree tree;
  std::shared_ptr<MadeDesktop> desktop = std::make_shared<MadeDesktop>();
  std::shared_ptr<SystemMac> mac = std::make_shared<SystemMac>(desktop);
  ToolContext context{UUID::random(), tree.scope()};
};

TEST_F(SystemMacTest, WiFiWithoutASystemBusIsNotHere) {
  ChangeSettingTool tool(mac, std::chrono::duration<double>(0));
  desktop->wifi = std::nullopt;
  EXPECT_EQ(failureOf([&] { tool.run(ToolCall{"change_setting", {{"setting", "wifi"}, {"value", "off"}}}, context, {}); }),
            ToolFailure(ToolFailure::Kind::precondition,
                        "Wi-Fi can't be switched from Ostrin here: no network service answers on this computer's "
                        "system bus. Use the desktop's own Wi-Fi menu."));
  desktop->wifi = true;
  desktop->wifiOutcome = {false, "org.freedesktop.NetworkManager.PermissionDenied: Not authorized"};
  EXPECT_EQ(macFailureOf([&] { mac->changeSetting(MacSetting::wifi, SettingValue::ofFlag(false)); }).text,
            "This Mac is set to ask an administrator before Wi-Fi is turned on or off, so use Control Center ▸ Wi-Fi.");
}

TEST_F(SystemMacTest, WiFiIsSwitchedWhereThereIsARadioAndUndoneByTheSettingsUndo) {
  desktop->wifiRadio = false;
  desktop->wifi = true;
  EXPECT_EQ(macFailureOf([&] { mac->changeSetting(MacSetting::wifi, SettingValue::ofFlag(false)); }),
            MacControlFailure::notHere("This Mac has no Wi-Fi."));
  EXPECT_EQ(desktop->wifi, true);

  desktop->wifiRadio = true;
  ChangeSettingTool tool(mac, std::chrono::duration<double>(0));
  const auto result = tool.run(ToolCall{"change_setting", {{"setting", "wifi"}, {"value", "off"}}}, context, {});
  EXPECT_EQ(desktop->wifi, false);
  ASSERT_EQ(result.undo.size(), 1U);
  // The state it is in already is asked for like any other.
  mac->changeSetting(MacSetting::wifi, SettingValue::ofFlag(false));
  EXPECT_EQ(mac->readSetting(MacSetting::wifi), SettingValue::ofFlag(false));
  desktop->wifiOutcome = {false, "the radio switch did not change"};
  EXPECT_EQ(macFailureOf([&] { mac->changeSetting(MacSetting::wifi, SettingValue::ofFlag(true)); }),
            MacControlFailure::failed("the radio switch did not change."));
}

TEST_F(SystemMacTest, SettingsWithoutACounterpartAreNotHereAndUnread) {
  EXPECT_EQ(mac->readSetting(MacSetting::dockSize), std::nullopt);
  const auto failure = [&](MacSetting setting, const SettingValue& value) {
    return macFailureOf([&] { mac->changeSetting(setting, value); });
  };
  EXPECT_EQ(failure(MacSetting::dockPosition, SettingValue::ofText("left")).kind, MacControlFailure::Kind::notHere);
  EXPECT_EQ(failure(MacSetting::muted, SettingValue::ofLevel(50)),
            MacControlFailure::failed("Sound can't be set to 50."));
  EXPECT_EQ(failure(MacSetting::volume, SettingValue::ofLevel(40)),
            MacControlFailure::notHere(
                "The sound output this Mac uses now takes no volume from apps: use its own volume control."));
  desktop->level = DesktopAccess::Sound{30, false};
  mac->changeSetting(MacSetting::volume, SettingValue::ofLevel(150));
  EXPECT_EQ(mac->readSetting(MacSetting::volume), SettingValue::ofLevel(100));
  EXPECT_EQ(mac->readSetting(MacSetting::defaultBrowser), SettingValue::ofText("Chromium"));
  EXPECT_EQ(mac->browsers(), (std::vector<std::string>{"Chromium", "Firefox ESR"}));
}

TEST_F(SystemMacTest, SleepIsAskedOfLogindAndItsAnswerCheckedBeforeTheReply) {
  PowerMacTool tool(mac);
  const ToolCall sleep{"power_mac", {{"act", "sleep"}}};
  EXPECT_EQ(failureOf([&] { tool.run(sleep, context, {}); }).kind, ToolFailure::Kind::precondition);
  desktop->powerAnswers["Suspend"] = "na";
  EXPECT_EQ(failureOf([&] { tool.run(sleep, context, {}); }).kind, ToolFailure::Kind::precondition);
  EXPECT_TRUE(desktop->powered.empty());

  desktop->powerAnswers["Suspend"] = "yes";
  desktop->powerOutcome = {false, "org.freedesktop.login1.OperationInProgress: There's already a shutdown or sleep "
                                  "operation in progress"};
  EXPECT_EQ(failureOf([&] { tool.run(sleep, context, {}); }),
            ToolFailure(ToolFailure::Kind::transient,
                        "macOS didn't put this Mac to sleep: org.freedesktop.login1.OperationInProgress: There's "
                        "already a shutdown or sleep operation in progress."));
  desktop->powerOutcome = {true, {}};
  EXPECT_EQ(tool.run(sleep, context, {}).digest, "Your Mac is going to sleep now.");
  EXPECT_EQ(desktop->powered, (std::vector<std::string>{"Suspend", "Suspend"}));
}

TEST_F(SystemMacTest, TheScreenSaverServicesWordIsNoProof) {
  desktop->locked = false;
  EXPECT_EQ(macFailureOf([&] { mac->perform(MacAct::lockScreen); }), MacControlFailure::failed("the screen didn't lock."));
  desktop->locked = std::nullopt;
  mac->perform(MacAct::lockScreen);
  EXPECT_EQ(mac->isInEffect(MacAct::lockScreen), std::nullopt);
  mac->perform(MacAct::startScreenSaver);
  EXPECT_EQ(mac->isInEffect(MacAct::startScreenSaver), std::nullopt);
  desktop->locked = true;
  EXPECT_EQ(mac->isInEffect(MacAct::lockScreen), true);
}

TEST_F(SystemMacTest, AHoldIsAnInhibitorThatLogindMustStillList) {
  EXPECT_EQ(macFailureOf([&] { mac->holdAwake(AwakeRequest{30, false, std::nullopt}); }),
            MacControlFailure::failed("the system wouldn't hold the Mac awake."));
  desktop->inhibitor = 41;
  desktop->listed = true;
  const auto hold = mac->holdAwake(AwakeRequest{std::nullopt, true, std::nullopt});
  EXPECT_EQ(mac->keepAwake(), hold);
  desktop->inhibitor = 42;
  mac->holdAwake(AwakeRequest{std::nullopt, false, std::nullopt});
  EXPECT_EQ(desktop->released, std::vector<int>{41});
  desktop->listed = false;
  EXPECT_EQ(mac->keepAwake(), std::nullopt);
  EXPECT_EQ(desktop->released, (std::vector<int>{41, 42}));
}

TEST_F(SystemMacTest, TheTrashIsTheDesktopsOwn) {
  platform::TemporaryFolder trash;
  desktop->trash = trash.path();
  trash.file("files/a.txt", "a");
  trash.file("info/a.txt.trashinfo", "[Trash Info]\n");
  EXPECT_EQ(mac->trashContents()->items, 1);
  mac->emptyTrash();
  EXPECT_EQ(mac->trashContents()->items, 0);
}

}  // namespace
}  // namespace ostrin::tools
