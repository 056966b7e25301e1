#include "OstrinAgentUI/Runs/RunState.hpp"
#include "OstrinSpec/Runs/EngineEvent.hpp"
#include "RunFixtures.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostrin {
namespace {

using namespace fixtures;
using ApplyKind = EngineEvent::Kind;

struct ApplyingRun {
  UUID id = UUID::random();
  RunState run{id, "tidy my downloads", runFixtureStart()};
  EventSequence events{id};

  template <class Kind>
  void take(Kind kind) {
    run.apply(events.next(std::move(kind)));
  }
  void planOf(std::vector<PlanStep> steps) { take(ApplyKind::PlanProposed{"Tidy up.", std::move(steps)}); }
};

std::vector<StepState> statesOf(const RunState& run) {
  std::vector<StepState> states;
  for (const auto& step : run.steps) states.push_back(step.state);
  return states;
}

}  // namespace

TEST(ApplyingEvents, EachEventTakesEffectOnceAndStaleOnesAreDropped) {
  ApplyingRun fixture;
  const auto first = fixture.events.next(ApplyKind::AnswerDelta{"Hel"});
  const auto second = fixture.events.next(ApplyKind::AnswerDelta{"lo"});
  fixture.run.apply(first);
  fixture.run.apply(second);
  // The copy from the other source, and an older event, change nothing: stage included.
  const auto before = fixture.run;
  fixture.run.apply(second);
  fixture.run.apply(first);
  fixture.run.apply(fixture.events.at(0, ApplyKind::RunStarted{"other"}));
  EXPECT_EQ(fixture.run, before);
  EXPECT_EQ(fixture.run.answer, "Hello");
  EXPECT_EQ(fixture.run.lastSeq, 1);

  // An event of another run is not this record's.
  EventSequence other(UUID::random());
  fixture.run.apply(other.at(9, ApplyKind::AnswerDelta{"!"}));
  EXPECT_EQ(fixture.run, before);
}

TEST(ApplyingEvents, UnplannedStepIsPlacedByPlanIndexAndRestartedStepIsCleared) {
  ApplyingRun fixture;
  fixture.planOf({plannedStep(0, "find_files"), plannedStep(2, "move_files")});
  fixture.take(ApplyKind::StepStarted{1, "read_file", "Read the list.", RiskTier::read});
  ASSERT_EQ(fixture.run.steps.size(), 3U);
  EXPECT_EQ(fixture.run.steps[1].index, 1);
  EXPECT_EQ(fixture.run.steps[1].domain, "");
  EXPECT_EQ(fixture.run.steps[1].sentence, "Read the list.");
  EXPECT_EQ(fixture.run.steps[1].state, StepState::running);

  fixture.take(ApplyKind::StepProgress{1, 3, 10});
  fixture.take(ApplyKind::StepFinished{1, false, "Could not read it", {fileChange(Change::Kind::created, "/a")}, 40});
  EXPECT_EQ(fixture.run.steps[1].state, StepState::failed);
  fixture.take(ApplyKind::StepStarted{1, "read_file", "Read again.", RiskTier::read});
  const auto& again = fixture.run.steps[1];
  EXPECT_EQ(again.state, StepState::running);
  EXPECT_FALSE(again.digest || again.done || again.total || again.milliseconds);
  EXPECT_TRUE(again.changes.empty());
  EXPECT_EQ(again.summary, "Read again.");
  EXPECT_EQ(again.sentence, "Read the list.");
}

TEST(ApplyingEvents, FinishedStepTakesItsTotalAsDone) {
  ApplyingRun fixture;
  fixture.planOf({plannedStep(0, "find_files"), plannedStep(1, "move_files")});
  fixture.take(ApplyKind::StepStarted{0, "find_files", "Find.", RiskTier::read});
  fixture.take(ApplyKind::StepProgress{0, 3, 10});
  fixture.take(ApplyKind::StepFinished{0, true, "Found 10", {}, 5});
  EXPECT_EQ(fixture.run.steps[0].done, 10);
  fixture.take(ApplyKind::StepStarted{1, "move_files", "Move.", RiskTier::reversibleWrite});
  fixture.take(ApplyKind::StepFinished{1, true, "Moved", {}, 5});
  EXPECT_FALSE(fixture.run.steps[1].done.has_value());
  // A step event for an index no step has changes nothing but the sequence.
  const auto steps = fixture.run.steps;
  fixture.take(ApplyKind::StepFinished{7, true, "Ghost", {}, 5});
  fixture.take(ApplyKind::StepSkipped{7, "Ghost"});
  EXPECT_EQ(fixture.run.steps, steps);
}

TEST(ApplyingEvents, QuestionsAreTiedToTheirStepAndResolvedByTheirId) {
  ApplyingRun fixture;
  fixture.planOf({plannedStep(0, "find_files"), plannedStep(1, "find_files"), plannedStep(2, "trash_items")});
  fixture.take(ApplyKind::StepStarted{0, "find_files", "Find.", RiskTier::read});
  fixture.take(ApplyKind::StepFinished{0, true, "", {}, 1});
  fixture.take(ApplyKind::StepStarted{1, "find_files", "Find.", RiskTier::read});
  fixture.take(ApplyKind::StepFinished{1, true, "", {}, 1});
  // Without a step of its own, the question is about the first pending step.
  const auto unasked = approvalAbout(std::nullopt);
  fixture.take(ApplyKind::ApprovalRequested{unasked});
  ASSERT_EQ(fixture.run.questions.size(), 1U);
  EXPECT_EQ(fixture.run.questions[0].stepIndex, 2);
  ASSERT_NE(fixture.run.waitingQuestion(), nullptr);
  EXPECT_EQ(fixture.run.moment(), RunState::Moment::asking);
  EXPECT_EQ(fixture.run.activity(), StageState::Activity::waiting);

  fixture.take(ApplyKind::ApprovalResolved{UUID::random(), true});
  EXPECT_TRUE(fixture.run.questions[0].isWaiting());
  fixture.take(ApplyKind::ApprovalResolved{unasked.id, false});
  EXPECT_EQ(fixture.run.questions[0].answer, RunState::Question::Answer{RunState::Question::Denied{}});
  EXPECT_EQ(fixture.run.steps[2].state, StepState::skipped);
  EXPECT_EQ(fixture.run.steps[2].skipReason, "You said no");
}

TEST(ApplyingEvents, GrantedQuestionMarksItsStepApprovedAndKeepsItsState) {
  ApplyingRun fixture;
  fixture.planOf({plannedStep(0, "find_files"), plannedStep(1, "find_files"), plannedStep(2, "trash_items")});
  const auto asked = approvalAbout(2);
  fixture.take(ApplyKind::ApprovalRequested{asked});
  fixture.take(ApplyKind::ApprovalResolved{asked.id, true});
  EXPECT_TRUE(fixture.run.steps[2].wasApproved);
  EXPECT_EQ(fixture.run.steps[2].state, StepState::pending);
}

TEST(ApplyingEvents, RevisedPlanKeepsOnlyTheFinishedStepsItRepeats) {
  struct RevisionCase {
    std::string firstTool;
    std::vector<StepState> expected;
  };
  const std::vector<RevisionCase> cases{
      {"find_files", {StepState::done, StepState::done, StepState::pending}},
      {"list_folder", {StepState::pending, StepState::pending, StepState::pending}},
  };
  for (const auto& revision : cases) {
    ApplyingRun fixture;
    fixture.planOf({plannedStep(0, "find_files"), plannedStep(1, "read_file"), plannedStep(2, "move_files")});
    for (std::int64_t index = 0; index < 3; ++index) {
      fixture.take(ApplyKind::StepStarted{index, fixture.run.steps[static_cast<std::size_t>(index)].tool, "s",
                                          RiskTier::read});
      fixture.take(ApplyKind::StepFinished{index, index < 2, "digest", {}, 1});
    }
    fixture.take(ApplyKind::PlanRevised{
        {plannedStep(0, revision.firstTool), plannedStep(1, "read_file"), plannedStep(2, "copy_files")}, "Retry"});
    EXPECT_EQ(statesOf(fixture.run), revision.expected) << revision.firstTool;
    EXPECT_EQ(fixture.run.revisions, std::vector<std::string>{"Retry"});
    if (revision.expected[0] == StepState::done) {
      EXPECT_EQ(fixture.run.steps[0].digest, "digest");
    }
  }
  EXPECT_TRUE(RunState::revisePlan({}, {}).empty());
}

TEST(ApplyingEvents, OneShownResultPerStepAndEgressOncePerEntry) {
  ApplyingRun fixture;
  RichResult first;
  first.result = RichResult::Fact{};
  RichResult later;
  later.result = RichResult::Files{};
  fixture.take(ApplyKind::RichResult{1, first});
  fixture.take(ApplyKind::RichResult{1, later});
  ASSERT_EQ(fixture.run.shown.size(), 1U);
  EXPECT_EQ(fixture.run.shown[0].result, later);

  LedgerEntry entry;
  entry.id = UUID::random();
  entry.host = "example.org";
  fixture.take(ApplyKind::Egress{entry});
  fixture.take(ApplyKind::Egress{entry});
  EXPECT_EQ(fixture.run.egress.size(), 1U);
}

TEST(ApplyingEvents, EndingClosesOutStepsAndQuestions) {
  struct EndingCase {
    Outcome outcome;
    StepState running;
  };
  for (const auto& ending : {EndingCase{Outcome::cancelled, StepState::failed},
                             EndingCase{Outcome::completed, StepState::done}}) {
    ApplyingRun fixture;
    fixture.planOf({plannedStep(0, "find_files"), plannedStep(1, "move_files")});
    fixture.take(ApplyKind::StepStarted{0, "find_files", "Find.", RiskTier::read});
    fixture.take(ApplyKind::ApprovalRequested{approvalAbout(1)});
    fixture.run.markStopping();
    fixture.take(ApplyKind::RunFinished{receiptOf(ending.outcome)});
    EXPECT_EQ(statesOf(fixture.run), (std::vector{ending.running, StepState::skipped}));
    EXPECT_EQ(fixture.run.questions[0].answer, RunState::Question::Answer{RunState::Question::Withdrawn{}});
    EXPECT_EQ(fixture.run.phase, Phase::done);
    EXPECT_FALSE(fixture.run.isStopping);
    EXPECT_EQ(fixture.run.finishedAt, runFixtureStart() + std::chrono::seconds(3));
    EXPECT_EQ(fixture.run.moment(), RunState::Moment::finished);
  }
}

TEST(ApplyingEvents, UndoneEventRecordsThePutBackOnceWhateverStartedIt) {
  ApplyingRun fixture;
  const auto moved = fileChange(Change::Kind::moved, "/home/p/Documents/a.pdf");
  fixture.take(ApplyKind::RunFinished{receiptOf(Outcome::completed, {moved}, true)});
  fixture.take(ApplyKind::Undone{{moved}});
  ASSERT_NE(fixture.run.undo.as<RunState::UndoState::Restored>(), nullptr);
  // The model's own record of the same put-back adds no change twice.
  fixture.run.undone({moved});
  EXPECT_EQ(fixture.run.undo.as<RunState::UndoState::Restored>()->changes.size(), 1U);
}

TEST(ApplyingEvents, AnswerPiecesAndChipsAndDecisions) {
  ApplyingRun fixture;
  fixture.take(ApplyKind::AnswerDelta{"It is "});
  fixture.take(ApplyKind::AnswerDelta{"3 pm."});
  fixture.take(ApplyKind::Understood{{Chip{"Files", "PDFs"}}});
  fixture.take(ApplyKind::Understood{{Chip{"Works in", "Downloads"}}});
  fixture.take(ApplyKind::ModelCallStarted{"route", 10});
  fixture.take(ApplyKind::Discovered{4, {"a", "b"}});
  EXPECT_EQ(fixture.run.answer, "It is 3 pm.");
  EXPECT_EQ(fixture.run.chips, (std::vector<Chip>{{"Works in", "Downloads"}}));
  EXPECT_EQ(fixture.run.modelCalls, 1);
  EXPECT_EQ(fixture.run.discovery->count, 4);
}

}  // namespace ostrin
