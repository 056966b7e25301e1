#include "FileTree.hpp"
#include "MadeProcesses.hpp"
#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Load/BalanceLoadTool.hpp"
#include "OstrinTools/Load/QuitOutcome.hpp"
#include "Platform/Language/ByteCountText.hpp"

#include <gtest/gtest.h>

namespace ostrin::tools {
namespace {

class BalanceLoadToolTest : public ::testing::Test {
 protected:
  ToolContext context(std::vector<EarlierResult> earlier = {}) const {
    ToolContext made(UUID::random(), tree.scope());
    made.earlier = std::move(earlier);
    return made;
  }
  ToolResult run(JSONValue::Object arguments = {}, std::vector<EarlierResult> earlier = {}) {
    return tool.run(ToolCall{"balance_load", std::move(arguments)}, context(std::move(earlier)), stop.get_token());
  }

  FileTree tree;
  std::shared_ptr<MadeProcesses> control = std::make_shared<MadeProcesses>();
  BalanceLoadTool tool{control, BalanceLoadTool::sandbox};
  std::stop_source stop;
};

TEST_F(BalanceLoadToolTest, MovesBusyWorkReadsItBackAndOffersUndo) {
  auto first = madeReading({madeProcess(300, "sync", 30), madeProcess(301, "build", 80), madeProcess(302, "sync", 25),
                            madeProcess(303, "quiet", 5)});
  first.processor = 0.9;
  auto second = first;
  second.processor = 0.3;
  second.thermal = VitalsSnapshot::Thermal::nominal;
  control->readings = {first, second};

  const auto result = run();
  EXPECT_EQ(control->windows, (std::vector<double>{2.5, 2.0}));
  ASSERT_EQ(result.changes.size(), 1U);
  EXPECT_EQ(result.changes[0].path, "system:balance");
  EXPECT_EQ(result.changes[0].summary, "Lowered the priority of 3 background tasks");
  EXPECT_EQ(result.changes[0].item->id, "301:1301,300:1300,302:1302");
  ASSERT_EQ(result.undo.size(), 1U);
  const DomainUndo& undo = result.undo[0].as<UndoStep::Domain>()->undo;
  EXPECT_EQ(undo.domain, "system");
  EXPECT_EQ(undo.summary, "Put 3 background tasks back at their usual priority");
  EXPECT_EQ(encodedText(undo.payload),
            R"({"balance":[{"key":"301:1301","name":"build"},{"key":"300:1300","name":"sync"},)"
            R"({"key":"302:1302","name":"sync"}],"quit":[]})");
  const auto* card = result.rich->as<RichResult::Balance>();
  ASSERT_NE(card, nullptr);
  ASSERT_EQ(card->payload.moved.size(), 2U);
  EXPECT_EQ(card->payload.moved[0].name, "build");
  EXPECT_EQ(card->payload.moved[1].processes, 2);
  EXPECT_EQ(result.digest,
            "Lowered the priority of 3 background tasks. The processor went from 90% to 30% busy. "
            "Your Mac's health score went from 85 to 100. The tasks stay there until you undo it or they end.");
  EXPECT_TRUE(tool.verify(result.changes, context(), stop.get_token()).empty());
  // Back out of the band, one ended: only the first is a problem.
  control->inBand.erase("301:1301");
  control->gone.insert("300:1300");
  control->inBand.erase("300:1300");
  EXPECT_EQ(tool.verify(result.changes, context(), stop.get_token()),
            (std::vector<std::string>{"The process 301 is not in the background when read again."}));
}

TEST_F(BalanceLoadToolTest, RefusedAndVanishedMovesAreNamedOrLeftOut) {
  control->readings = {madeReading({madeProcess(300, "sync", 30), madeProcess(301, "sync", 40),
                                    madeProcess(302, "gone", 50), madeProcess(303, "slips", 60)})};
  control->refusals = {{300, ProcessControlFailure::notAllowed()},
                       {301, ProcessControlFailure::failed("Operation not permitted")},
                       {302, ProcessControlFailure::gone()}};
  control->slipping = {303};
  const auto result = run();
  EXPECT_TRUE(result.changes.empty());
  EXPECT_TRUE(result.undo.empty());
  EXPECT_FALSE(result.rich);
  EXPECT_EQ(result.digest,
            "Your Mac is balanced: nothing in the background is using much. "
            "macOS kept slips and sync as they were.");
  // Nothing moved: no settling and no second reading.
  EXPECT_EQ(control->windows.size(), 1U);
}

TEST_F(BalanceLoadToolTest, MeasuringOnlyAfterAQuitStepComparesMemory) {
  auto reading = madeReading({madeProcess(300, "sync", 90)});
  reading.memoryUsed = 6'000'000'000;
  control->readings = {reading};
  EXPECT_TRUE(tool.plan(ToolCall{"balance_load", {{"move", false}}}, context(), stop.get_token()).empty());
  EXPECT_EQ(tool.plan(ToolCall{"balance_load", {}}, context(), stop.get_token()).size(), 1U);

  const auto alone = run({{"move", "false"}});
  EXPECT_TRUE(alone.changes.empty());
  EXPECT_EQ(alone.digest.substr(0, 36), "No app you haven't used in the last ");
  EXPECT_TRUE(control->moves.empty());

  QuitOutcome quitStep;
  quitStep.before = BalanceLoadTool::figuresOf(reading);
  quitStep.before.memoryUsed = 9'000'000'000;
  quitStep.before.pressure = VitalsSnapshot::Pressure::warning;
  quitStep.quit = {LoadBalanced::Closed{"Editor", "/usr/share/applications/Editor.desktop", 900'000'000, 45}};
  EarlierResult earlier;
  earlier.step = 0;
  earlier.producer = "quit_idle_apps";
  earlier.records = {Records{QuitOutcome::recordKind, {quitStep.jsonValue()}}};
  const auto result = run({{"move", false}}, {earlier});
  EXPECT_TRUE(result.changes.empty());
  EXPECT_TRUE(result.undo.empty());
  ASSERT_TRUE(result.rich);
  const auto& card = result.rich->as<RichResult::Balance>()->payload;
  EXPECT_EQ(card.quit.size(), 1U);
  EXPECT_EQ(card.before.memoryUsed, 9'000'000'000U);
  EXPECT_NE(result.digest.find("Memory went from " + platform::memoryByteCount(9'000'000'000) + " to " +
                               platform::memoryByteCount(6'000'000'000) +
                               " in use, and its pressure from tight to normal."),
            std::string::npos)
      << result.digest;
}

TEST_F(BalanceLoadToolTest, WordingFollowsTheCoresAndTheScores) {
  LoadBalanced card;
  card.before.performance = 0.62;
  card.after.performance = 0.60;
  card.moved = {LoadBalanced::Moved{"sync", 1, 30, std::nullopt, "/bin/sync"}};
  card.score = LoadBalanced::Scores{71, 78};
  EXPECT_EQ(BalanceLoadTool::digest(card, {"a", "a"}),
            "Moved 1 background task to the efficiency cores. The performance cores were 62% busy before and are "
            "60% now. Your Mac's health score went from 71 to 78. The tasks stay there until you undo it or they "
            "end. macOS kept a as they were.");
  card.after.performance = 0.50;
  card.score = LoadBalanced::Scores{78, 78};
  EXPECT_EQ(BalanceLoadTool::digest(card, {}),
            "Moved 1 background task to the efficiency cores. The performance cores went from 62% to 50% busy. "
            "Your Mac's health score is 78. The tasks stay there until you undo it or they end.");
}

TEST_F(BalanceLoadToolTest, NoReadingIsATransientFailure) {
  control->readings = {std::nullopt};
  try {
    run();
    FAIL() << "no failure";
  } catch (const ToolFailure& failure) {
    EXPECT_EQ(failure.kind, ToolFailure::Kind::transient);
  }
  EXPECT_TRUE(control->moves.empty());
}

TEST_F(BalanceLoadToolTest, AssessingBorrowsTheSnapshotsShares) {
  control->readings = {madeReading({madeProcess(300, "sync", 0)})};
  VitalsSnapshot snapshot;
  EXPECT_FALSE(tool.assessLoad(snapshot));
  snapshot.topProcesses = {VitalsSnapshot::Process{300, "sync", 35, 0, true}};
  EXPECT_TRUE(tool.assessLoad(snapshot));
  EXPECT_EQ(control->windows.back(), 0);
}

}  // namespace
}  // namespace ostrin::tools
