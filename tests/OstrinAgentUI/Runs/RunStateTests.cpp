#include "OstrinAgentUI/Runs/RunState.hpp"
#include "OstrinSpec/Runs/EngineEvent.hpp"
#include "RunFixtures.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostrin {
namespace {

using namespace fixtures;

RunState finishedStateWith(std::vector<Change> changes, bool undoable = true) {
  RunState run(UUID::random(), "put things away", runFixtureStart());
  run.receipt = receiptOf(Outcome::completed, std::move(changes), undoable);
  return run;
}

Change settingChange(std::string path, std::string summary) {
  return fileChange(Change::Kind::setting, std::move(path), std::move(summary));
}

}  // namespace

TEST(RunState, FreshRecordUnderstandsAndHasNotEnded) {
  RunState run(UUID::random(), "hello", runFixtureStart());
  EXPECT_EQ(run.moment(), RunState::Moment::understanding);
  EXPECT_EQ(run.activity(), StageState::Activity::idle);
  EXPECT_EQ(run.waitingQuestion(), nullptr);
  EXPECT_FALSE(run.hasEnded());
  EXPECT_EQ(run.lastSeq, -1);
}

TEST(RunState, MomentOfPendingStepsFollowsThePhase) {
  RunState run(UUID::random(), "hello", runFixtureStart());
  run.steps.emplace_back(plannedStep(0, "find_files"));
  run.phase = Phase::plan;
  EXPECT_EQ(run.moment(), RunState::Moment::planning);
  run.phase = Phase::act;
  EXPECT_EQ(run.moment(), RunState::Moment::working);
  run.phase = Phase::compose;
  EXPECT_EQ(run.moment(), RunState::Moment::answering);
}

TEST(RunState, MarkSendingChangesOnlyTheFirstWaitingQuestionOfThatId) {
  RunState run(UUID::random(), "hello", runFixtureStart());
  const auto asked = approvalAbout(0);
  run.questions.push_back({asked, RunState::Question::Waiting{}, 0});
  run.questions.push_back({asked, RunState::Question::Waiting{}, 0});
  run.markSending(UUID::random(), true);
  EXPECT_TRUE(run.questions[0].isWaiting());
  run.markSending(asked.id, true);
  EXPECT_EQ(run.questions[0].answer, RunState::Question::Answer{RunState::Question::Sending{true}});
  EXPECT_TRUE(run.questions[1].isWaiting());
}

TEST(RunState, StoppingAndEndingWithoutReceipt) {
  auto ended = finishedStateWith({});
  ended.markStopping();
  EXPECT_FALSE(ended.isStopping);
  const auto before = ended;
  ended.endWithoutReceipt();
  EXPECT_EQ(ended, before);

  RunState run(UUID::random(), "hello", runFixtureStart());
  run.steps.emplace_back(plannedStep(0, "find_files"));
  run.steps.emplace_back(plannedStep(1, "move_files"));
  run.steps[0].state = StepState::running;
  run.questions.push_back({approvalAbout(1), RunState::Question::Waiting{}, 1});
  run.markStopping();
  EXPECT_TRUE(run.isStopping);
  run.endWithoutReceipt();
  EXPECT_TRUE(run.endedWithoutReceipt);
  EXPECT_FALSE(run.isStopping);
  EXPECT_EQ(run.steps[0].state, StepState::failed);
  EXPECT_EQ(run.steps[1].state, StepState::skipped);
  EXPECT_EQ(run.questions[0].answer, RunState::Question::Answer{RunState::Question::Withdrawn{}});
  EXPECT_EQ(run.activity(), StageState::Activity::failed);
}

TEST(RunState, PutBackTransitions) {
  const auto a = fileChange(Change::Kind::moved, "/h/a");
  const auto b = fileChange(Change::Kind::moved, "/h/b");

  auto nothing = finishedStateWith({a});
  nothing.markPuttingBack();
  nothing.undone({});
  EXPECT_TRUE(nothing.undo.is<Undo::NothingToPutBack>());

  // A retry after a partial put-back starts from what that one restored.
  auto partly = finishedStateWith({a, b});
  partly.markPuttingBack();
  partly.undoIncomplete({a}, "1 change could not be put back.");
  ASSERT_TRUE(partly.undo.is<Undo::PartlyRestored>());
  EXPECT_TRUE(partly.canPutBack());
  partly.markPuttingBack();
  EXPECT_FALSE(partly.canPutBack());
  EXPECT_EQ(partly.putBackBefore, std::vector<Change>{a});
  partly.undoFailed("Nothing was put back. Try again in a moment.");
  const auto* stillPartly = partly.undo.as<Undo::PartlyRestored>();
  ASSERT_NE(stillPartly, nullptr);
  EXPECT_EQ(stillPartly->changes, std::vector<Change>{a});
  EXPECT_EQ(stillPartly->message, "Nothing was put back. Try again in a moment.");
  partly.markPuttingBack();
  partly.undone({});
  EXPECT_EQ(partly.undo.as<Undo::Restored>()->changes, std::vector<Change>{a});

  auto failed = finishedStateWith({a});
  failed.markPuttingBack();
  failed.undoIncomplete({}, "Nothing could be put back.");
  EXPECT_TRUE(failed.undo.is<Undo::Failed>());
  EXPECT_TRUE(failed.canPutBack());

  auto fixed = finishedStateWith({a}, false);
  EXPECT_FALSE(fixed.canPutBack());
  RunState working(UUID::random(), "hello", runFixtureStart());
  EXPECT_FALSE(working.canPutBack());
}

TEST(RunState, PutBackMarksFollowPathsFormerPathsAndItems) {
  auto move = fileChange(Change::Kind::moved, "/h/Documents/a.pdf");
  move.from = "/h/Downloads/a.pdf";
  auto event = fileChange(Change::Kind::created, "calendar:event:42");
  event.item = ItemReference{"calendar", "event", "42"};
  auto sameEvent = fileChange(Change::Kind::modified, "elsewhere");
  sameEvent.item = event.item;
  auto run = finishedStateWith({move, event});
  EXPECT_FALSE(run.isPutBack(move));
  run.undone({move, sameEvent});
  EXPECT_TRUE(run.isPutBack(move));
  EXPECT_TRUE(run.isPutBack(fileChange(Change::Kind::created, "/h/Downloads/a.pdf")));
  EXPECT_TRUE(run.isPutBack(event));
  EXPECT_FALSE(run.isPutBack(fileChange(Change::Kind::moved, "/h/other")));
}

TEST(RunState, SettingsPutBackNeedsEverySettingBack) {
  const auto dark = settingChange("system:appearance", "Dark mode on");
  const auto sound = settingChange("system:volume", "Volume 40%");
  auto run = finishedStateWith({dark, sound});
  run.undone({settingChange("system:appearance", "Dark mode off")});
  EXPECT_FALSE(run.settingsPutBack());
  run.undone({settingChange("system:volume", "Volume 70%")});
  EXPECT_EQ(run.settingsPutBack(), (std::vector<std::string>{"Dark mode off", "Volume 70%"}));

  auto balance = finishedStateWith({settingChange("system:balance", "Lowered 2 tasks"),
                                    fileChange(Change::Kind::quit, "/usr/share/applications/a.desktop")});
  balance.undone({settingChange("system:balance", "Back to normal")});
  EXPECT_EQ(balance.settingsPutBack(), std::vector<std::string>{"Back to normal"});

  auto mixed = finishedStateWith({dark, fileChange(Change::Kind::moved, "/h/a")});
  mixed.undone(mixed.receipt->changes);
  EXPECT_FALSE(mixed.settingsPutBack());
}

TEST(RunState, AllChangesComeFromTheReceiptOnceThereIsOne) {
  RunState run(UUID::random(), "hello", runFixtureStart());
  run.steps.emplace_back(plannedStep(0, "move_files"));
  run.steps.emplace_back(plannedStep(1, "move_files"));
  run.steps[0].changes = {fileChange(Change::Kind::moved, "/h/a")};
  run.steps[1].changes = {fileChange(Change::Kind::moved, "/h/b")};
  EXPECT_EQ(run.allChanges().size(), 2U);
  run.receipt = receiptOf(Outcome::completed, {fileChange(Change::Kind::moved, "/h/c")});
  ASSERT_EQ(run.allChanges().size(), 1U);
  EXPECT_EQ(run.allChanges()[0].path, "/h/c");
}

}  // namespace ostrin
