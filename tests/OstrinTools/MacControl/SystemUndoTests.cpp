#include "FileTree.hpp"
#include "MadeMac.hpp"
#include "MadeProcesses.hpp"
#include "OstrinTools/MacControl/SystemUndo.hpp"

#include <gtest/gtest.h>

namespace ostrin::tools {
namespace {

UndoStep systemStep(JSONValue payload) {
  return UndoStep{UndoStep::Domain{DomainUndo{"system", "Put it back", std::move(payload)}}};
}

JSONValue balanceEntry(const std::string& key, const std::string& name) {
  return JSONValue::object({{"key", key}, {"name", name}});
}

class SystemUndoTest : public ::testing::Test {
 protected:
  FileTree tree;
  std::shared_ptr<MadeMac> mac = std::make_shared<MadeMac>(tree.home());
  std::shared_ptr<MadeProcesses> processes = std::make_shared<MadeProcesses>();
  SystemUndo undo{mac, processes, std::chrono::milliseconds(1)};
};

TEST_F(SystemUndoTest, PutsASettingAHoldAndBackgroundTasksBackLastFirst) {
  processes->inBand = {"300:1300", "301:1301"};
  mac->mac.changeSetting(MacSetting::volume, SettingValue::ofLevel(70));
  mac->mac.holdAwake(AwakeRequest{std::nullopt, false, std::nullopt});
  const std::vector<UndoStep> steps{
      systemStep(JSONValue::object({{"setting", "volume"}, {"value", 40}})),
      systemStep(JSONValue::object({{"awake", nullptr}})),
      systemStep(JSONValue::object(
          {{"balance", JSONValue::Array{balanceEntry("300:1300", "sync"), balanceEntry("301:1301", "build")}},
           {"quit", JSONValue::Array{"Mail", "Safari"}}})),
  };
  const auto report = undo.replay(steps, tree.scope());

  ASSERT_EQ(report.restored.size(), 3U);
  EXPECT_EQ(report.restored[0].path, "system:balance");
  EXPECT_EQ(report.restored[0].summary,
            "Your 2 background tasks are back at their usual priority. Mail and Safari stay closed.");
  EXPECT_EQ(report.restored[1].path, "system:awake");
  EXPECT_EQ(report.restored[1].summary, "Your Mac sleeps as it usually does again.");
  EXPECT_EQ(report.restored[2].path, "system:setting:volume");
  EXPECT_EQ(report.restored[2].summary, "The volume is back at 40%.");
  EXPECT_TRUE(report.remaining.empty());
  EXPECT_TRUE(processes->inBand.empty());
  EXPECT_EQ(mac->keepAwake(), std::nullopt);
}

TEST_F(SystemUndoTest, StepsThatDoNotComeBackStayInTheirPlaceWithTheirReason) {
  mac->ignored = {MacSetting::wifi};
  mac->mac.changeSetting(MacSetting::wifi, SettingValue::ofFlag(false));
  const UndoStep fileStep{UndoStep::Remove{"/home/ana/new.txt"}};
  const std::vector<UndoStep> steps{
      systemStep(JSONValue::object({{"setting", "wifi"}, {"value", true}})),
      fileStep,
      systemStep(JSONValue::object({{"setting", "Wi-Fi"}, {"value", true}})),
  };
  const auto report = undo.replay(steps, tree.scope());
  EXPECT_TRUE(report.restored.empty());
  EXPECT_EQ(report.remaining, steps);
  EXPECT_EQ(report.failures, (std::vector<std::string>{
                                 "Ostrin asked macOS to put wi-Fi back to On, but it doesn't read that way.",
                                 "That change isn't one of the Mac's settings.",
                                 "Ostrin couldn't read how to put that back.",
                             }));
}

TEST_F(SystemUndoTest, BalanceNeedsProcessControlAndSaysWhatStaysInTheBackground) {
  SystemUndo without(mac, nullptr);
  const auto step = systemStep(JSONValue::object({{"balance", JSONValue::Array{balanceEntry("300:1300", "sync")}}}));
  EXPECT_EQ(without.replay({step}, tree.scope()).failures,
            std::vector<std::string>{
                "Ostrin can't reach the background tasks in this copy, so they stay where they are."});

  processes->inBand = {"300:1300"};
  processes->refusals = {{302, ProcessControlFailure::gone()}, {303, ProcessControlFailure::notAllowed()}};
  const auto partly = undo.replay(
      {systemStep(JSONValue::object({{"balance", JSONValue::Array{balanceEntry("300:1300", "sync"),
                                                                  balanceEntry("302:1302", "ended")}}}))},
      tree.scope());
  EXPECT_EQ(partly.restored.at(0).summary,
            "1 background task is back at its usual priority; the others have ended.");
  const auto refused = undo.replay(
      {systemStep(JSONValue::object({{"balance", JSONValue::Array{balanceEntry("303:1303", "guarded")}}}))},
      tree.scope());
  EXPECT_EQ(refused.failures, std::vector<std::string>{"macOS still runs guarded in the background."});
}

TEST_F(SystemUndoTest, AHoldComesBackWithItsDisplayAndTheDownloadItWaitedFor) {
  const std::string download = platform::writeFileAt(tree.home() + "/Downloads/movie.mp4.part", "part");
  const Date since = std::chrono::system_clock::now() - std::chrono::minutes(5);
  const AwakeState before{since, since + std::chrono::minutes(95), true, "movie.mp4"};
  const auto report =
      undo.replay({systemStep(JSONValue::object({{"awake", awakeUndoValue(before, download)}}))}, tree.scope());
  EXPECT_EQ(report.restored.at(0).summary, "Your Mac is kept awake again, as before.");
  const auto held = mac->mac.done().keptAwake.back();
  EXPECT_TRUE(held.display);
  EXPECT_EQ(held.download, download);
  EXPECT_GT(*held.minutes, 85);
  EXPECT_LT(*held.minutes, 91);

  const AwakeState ending{since, std::chrono::system_clock::now() + std::chrono::seconds(30), false, std::nullopt};
  undo.replay({systemStep(JSONValue::object({{"awake", awakeUndoValue(ending, std::nullopt)}}))}, tree.scope());
  EXPECT_EQ(mac->keepAwake(), std::nullopt);
  EXPECT_EQ(mac->mac.done().keptAwake.size(), 1U);
}

TEST(AwakeUndoValue, KeepsSinceUntilDisplayAndDownload) {
  const Date since = Date(std::chrono::seconds(1'800'000'000));
  const AwakeState hold{since, since + std::chrono::minutes(30), true, "movie.mp4"};
  const JSONValue value = awakeUndoValue(hold, "/d/movie.mp4.part");
  EXPECT_EQ(value, JSONValue::object({{"since", 1'800'000'000.0},
                                      {"until", 1'800'001'800.0},
                                      {"display", true},
                                      {"download", "/d/movie.mp4.part"}}));
  EXPECT_EQ(awakeFromUndoValue(value), (HoldBefore{hold, "/d/movie.mp4.part"}));
  EXPECT_EQ(awakeUndoValue(std::nullopt, std::nullopt), JSONValue(nullptr));
  EXPECT_EQ(awakeFromUndoValue(JSONValue::object({{"since", "yesterday"}})), std::nullopt);
}

}  // namespace
}  // namespace ostrin::tools
