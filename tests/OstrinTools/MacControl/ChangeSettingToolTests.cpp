#include "CaughtFailure.hpp"
#include "FileTree.hpp"
#include "MadeMac.hpp"
#include "OstrinTools/MacControl/ChangeSettingTool.hpp"

#include <gtest/gtest.h>

namespace ostrin::tools {
namespace {

ToolCall settingCall(JSONValue setting, JSONValue value) {
  JSONValue::Object arguments;
  if (!setting.isNull()) arguments.emplace("setting", std::move(setting));
  if (!value.isNull()) arguments.emplace("value", std::move(value));
  return ToolCall{"change_setting", std::move(arguments)};
}

class ChangeSettingToolTest : public ::testing::Test {
 protected:
  FileTree tree;
  std::shared_ptr<MadeMac> mac = std::make_shared<MadeMac>(tree.home());
  // No time to settle: a change that does not show at once has failed.
  ChangeSettingTool tool{mac, std::chrono::duration<double>(0)};
  ToolContext context{UUID::random(), tree.scope()};
};

TEST_F(ChangeSettingToolTest, RefusesCallsItCannotRead) {
  struct RefusalCase {
    ToolCall call;
    std::string message;
  };
  const RefusalCase cases[] = {
      {settingCall("Volume", "50"), "Volume is not a setting Ostrin changes."},
      {settingCall(nullptr, "50"), "change_setting needs setting. setting: Which setting."},
      {settingCall("volume", nullptr),
       "change_setting needs value. value: What it becomes: true or false, a number, +10 or -10 from now, a word, "
       "a file's path or an app's name."},
      {settingCall("wifi", true),
       "change_setting: value must be one piece of text. value: What it becomes: true or false, a number, +10 or "
       "-10 from now, a word, a file's path or an app's name."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(failureOf([&] { tool.run(c.call, context, {}); }), ToolFailure(ToolFailure::Kind::invalid, c.message));
  }
  EXPECT_EQ(mac->settingChanges, 0);
}

TEST_F(ChangeSettingToolTest, TurnsTheVolumeUpAndKeepsTheValueBeforeForUndo) {
  mac->mac.changeSetting(MacSetting::volume, SettingValue::ofLevel(95));
  const auto result = tool.run(settingCall("volume", "+10"), context, {});

  EXPECT_EQ(result.digest, "The volume is at 100% now. It was 95%.");
  ASSERT_EQ(result.changes.size(), 1U);
  EXPECT_EQ(result.changes[0].summary, "Set the volume to 100%");
  EXPECT_EQ(result.changes[0].item->key(), "system:setting:volume=100");
  EXPECT_EQ(result.changes[0].path, "system:setting:volume");
  ASSERT_EQ(result.undo.size(), 1U);
  const auto& undo = result.undo[0].as<UndoStep::Domain>()->undo;
  EXPECT_EQ(undo.domain, "system");
  EXPECT_EQ(undo.summary, "Put the volume back to 95%");
  EXPECT_EQ(undo.payload, JSONValue::object({{"setting", "volume"}, {"value", 95}}));
  const auto& row = result.rich->as<RichResult::Settings>()->payload.rows.at(0);
  EXPECT_EQ(row.now, "100%");
  EXPECT_EQ(row.before, "95%");
  EXPECT_EQ(mac->mac.readSetting(MacSetting::volume), SettingValue::ofLevel(100));
  EXPECT_TRUE(tool.verify(result.changes, context, {}).empty());
}

TEST_F(ChangeSettingToolTest, ASettingAlreadyInEffectIsLeftAlone) {
  mac->mac.changeSetting(MacSetting::volume, SettingValue::ofLevel(49.6));
  const int changesBefore = mac->settingChanges;
  EXPECT_EQ(tool.plan(settingCall("volume", 50), context, {}).size(), 1U);
  const auto result = tool.run(settingCall("volume", 50), context, {});
  EXPECT_EQ(result.digest, "The volume is already at 50%.");
  EXPECT_TRUE(result.changes.empty());
  EXPECT_TRUE(result.undo.empty());
  EXPECT_EQ(result.rich->as<RichResult::Settings>()->payload.rows.at(0).before, std::nullopt);
  EXPECT_EQ(mac->settingChanges, changesBefore);
}

TEST_F(ChangeSettingToolTest, WithoutTheValueBeforeThereIsNoUndo) {
  mac->unreadableReads = 1;
  const auto result = tool.run(settingCall("dockSize", "30"), context, {});
  EXPECT_EQ(result.digest,
            "The Dock's size is 30% now. What it was before couldn't be read, so Undo can't put it back.");
  EXPECT_TRUE(result.undo.empty());
  EXPECT_EQ(result.changes.size(), 1U);
}

TEST_F(ChangeSettingToolTest, AChangeThatDoesNotTakeIsPutBackAndFails) {
  mac->mac.changeSetting(MacSetting::dockPosition, SettingValue::ofText("right"));
  mac->ignored = {MacSetting::dockPosition};
  mac->mac.changeSetting(MacSetting::dockPosition, SettingValue::ofText("bottom"));
  EXPECT_EQ(failureOf([&] { tool.run(settingCall("dockPosition", "left"), context, {}); }),
            ToolFailure(ToolFailure::Kind::transient,
                        "Ostrin asked macOS to move the Dock to the left, but macOS still reports Bottom, so it didn't "
                        "take."));

  mac->unreadable = {MacSetting::wifi};
  EXPECT_EQ(failureOf([&] { tool.run(settingCall("wifi", "off"), context, {}); }),
            ToolFailure(ToolFailure::Kind::transient,
                        "Ostrin asked macOS to turn off Wi-Fi, but macOS still reports nothing Ostrin can read, so it "
                        "didn't take."));
}

TEST_F(ChangeSettingToolTest, ARefusalNamesTheChange) {
  mac->refusals.emplace(MacSetting::wifi,
                        MacControlFailure::notHere("Wi-Fi can't be switched here: this computer has no system bus."));
  EXPECT_EQ(failureOf([&] { tool.run(settingCall("wifi", "off"), context, {}); }),
            ToolFailure(ToolFailure::Kind::precondition,
                        "Wi-Fi can't be switched here: this computer has no system bus."));
}

TEST_F(ChangeSettingToolTest, VerifyReportsASettingThatNoLongerReadsAsMade) {
  const auto result = tool.run(settingCall("wifi", "off"), context, {});
  mac->mac.changeSetting(MacSetting::wifi, SettingValue::ofFlag(true));
  Change other = result.changes[0];
  other.item = ItemReference{"system", "awake", "on"};
  EXPECT_EQ(tool.verify({result.changes[0], other}, context, {}),
            std::vector<std::string>{"Wi-Fi reads On, not Off."});
}

}  // namespace
}  // namespace ostrin::tools
