#include "../../Platform/TemporaryFolder.hpp"
#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinTools/MacControl/StandInMac.hpp"
#include "Platform/Files/FileText.hpp"

#include <gtest/gtest.h>

namespace ostrin::tools {
namespace {

// A clock the tests move by hand.
struct StandInClock {
  Date now = Date(std::chrono::seconds(1'800'000'000));
  std::function<Date()> reading() {
    return [this] { return now; };
  }
};

// What a stream of holds gives when it carries the hold (or no hold).
std::optional<std::optional<AwakeState>> heardHold(std::optional<AwakeState> hold) {
  return std::optional<std::optional<AwakeState>>(std::in_place, std::move(hold));
}

StandInMac::Record recordIn(const std::string& file) {
  return decodedFromText<StandInMac::Record>(*platform::fileText(file));
}

TEST(StandInMac, StartsFromTheFixedSettingsAndOverwritesAnEarlierFile) {
  platform::TemporaryFolder folder;
  const std::string file = folder.path() + "/.ostrin/stand-in-mac.json";
  platform::writeFileAt(file, R"({"settings":{"volume":{"level":{"_0":5}}}})");
  StandInMac mac(folder.path(), file, false);

  EXPECT_EQ(mac.readSetting(MacSetting::appearance), SettingValue::ofText("light"));
  EXPECT_EQ(mac.readSetting(MacSetting::volume), SettingValue::ofLevel(50));
  EXPECT_EQ(mac.readSetting(MacSetting::wifi), SettingValue::ofFlag(true));
  EXPECT_EQ(mac.readSetting(MacSetting::dockPosition), SettingValue::ofText("bottom"));
  EXPECT_EQ(mac.readSetting(MacSetting::dockSize), SettingValue::ofLevel(40));
  EXPECT_EQ(mac.readSetting(MacSetting::screenshotFormat), SettingValue::ofText("png"));
  EXPECT_EQ(mac.readSetting(MacSetting::screenshotFolder), SettingValue::ofText(folder.path() + "/Desktop"));
  EXPECT_EQ(mac.readSetting(MacSetting::defaultBrowser), SettingValue::ofText("Safari"));
  EXPECT_EQ(mac.trashContents(), (TrashContents{3, 48'300'000}));
  EXPECT_EQ(recordIn(file), mac.done());
}

TEST(StandInMac, RemembersChangesActsAndEmptyingsInItsFile) {
  platform::TemporaryFolder folder;
  const std::string file = folder.path() + "/stand-in-mac.json";
  StandInMac mac(folder.path(), file, false);
  mac.changeSetting(MacSetting::volume, SettingValue::ofLevel(30));
  mac.perform(MacAct::lockScreen);
  mac.emptyTrash();
  mac.emptyTrash();

  const auto record = recordIn(file);
  EXPECT_EQ(record.initial.at("volume"), SettingValue::ofLevel(50));
  EXPECT_EQ(record.settings.at("volume"), SettingValue::ofLevel(30));
  EXPECT_EQ(record.changes, std::vector<std::string>{"volume=30"});
  EXPECT_EQ(record.acts, (std::vector<std::string>{"lockScreen", "emptyTrash", "emptyTrash"}));
  EXPECT_EQ(record.trash, (TrashContents{0, 0}));
}

TEST(StandInMac, WritesItsRecordLaidOutWithSortedKeys) {
  platform::TemporaryFolder folder;
  const std::string file = folder.path() + "/stand-in-mac.json";
  StandInMac mac(folder.path(), file, false);
  mac.changeSetting(MacSetting::volume, SettingValue::ofLevel(30));
  const std::string text = *platform::fileText(file);
  EXPECT_TRUE(text.starts_with("{\n  \"acts\" : [],\n  \"changes\" : [\n    \"volume=30\"\n  ],\n")) << text;
  EXPECT_LT(text.find("\"keptAwake\""), text.find("\"settings\""));
  EXPECT_LT(text.find("\"settings\""), text.find("\"trash\""));
}

TEST(StandInMac, ScreenActsHoldOnceDoneAndPowerActsAreNeverTold) {
  StandInMac apart("/made-up", std::nullopt, false);
  StandInMac atOnce("/made-up", std::nullopt, true);
  for (auto* mac : {&apart, &atOnce}) {
    EXPECT_EQ(mac->isInEffect(MacAct::lockScreen), false);
    mac->perform(MacAct::sleepDisplays);
    mac->perform(MacAct::restart);
    EXPECT_EQ(mac->isInEffect(MacAct::sleepDisplays), true);
    EXPECT_EQ(mac->isInEffect(MacAct::restart), std::nullopt);
  }
  EXPECT_EQ(apart.isInEffect(MacAct::lockScreen), false);
  EXPECT_EQ(atOnce.isInEffect(MacAct::lockScreen), true);
  EXPECT_EQ(atOnce.screenLock(), true);
}

TEST(StandInMac, ATimedHoldEndsByItselfAndWatchersHearEveryChange) {
  platform::TemporaryFolder folder;
  const std::string file = folder.path() + "/stand-in-mac.json";
  StandInClock clock;
  StandInMac mac(folder.path(), file, false, clock.reading());
  auto states = mac.awakeStates();
  EXPECT_EQ(states.next(), heardHold(std::nullopt));

  const auto hold = mac.holdAwake(AwakeRequest{1, false, "/downloads/movie.mp4.crdownload"});
  EXPECT_EQ(hold.download, "movie.mp4");
  EXPECT_EQ(hold.until, clock.now + std::chrono::minutes(1));
  EXPECT_EQ(states.next(), heardHold(hold));
  EXPECT_EQ(mac.keepAwake(), hold);

  clock.now += std::chrono::minutes(2);
  EXPECT_EQ(mac.keepAwake(), std::nullopt);
  const auto record = recordIn(file);
  EXPECT_EQ(record.awake, std::nullopt);
  EXPECT_EQ(record.keptAwake, (std::vector<AwakeRequest>{{1, false, "/downloads/movie.mp4.crdownload"}}));
  EXPECT_EQ(platform::fileText(file)->find("\"awake\""), std::string::npos);

  mac.holdAwake(AwakeRequest{std::nullopt, true, std::nullopt});
  auto later = mac.awakeStates();
  ASSERT_TRUE(later.next()->has_value());
  mac.letSleep();
  EXPECT_EQ(later.next(), heardHold(std::nullopt));
}

}  // namespace
}  // namespace ostrin::tools
