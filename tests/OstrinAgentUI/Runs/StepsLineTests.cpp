#include "OstrinAgentUI/Runs/StepGroup.hpp"
#include "OstrinAgentUI/Runs/StepsLine.hpp"
#include "RunFixtures.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostrin {
namespace {

using namespace fixtures;
using LineKind = StepGlyph::Kind;
using LineCase = StepGlyph::Case;

StepsLine::State lineOf(const RunState& run) {
  return StepsLine::State(run, StepGroup::groups(run.steps), "Ostrin Kivo");
}

RunState planOfFive() {
  RunState run(UUID::random(), "tidy", runFixtureStart());
  const std::vector<std::string> tools{"find_files", "read_file", "move_files", "rename_item", "make_folder"};
  for (std::size_t i = 0; i < tools.size(); ++i) {
    run.steps.emplace_back(plannedStep(static_cast<std::int64_t>(i), tools[i], "Step " + std::to_string(i) + "."));
  }
  return run;
}

}  // namespace

TEST(StepsLines, BeforeAnyStep) {
  RunState run(UUID::random(), "tidy", runFixtureStart());
  EXPECT_EQ(lineOf(run).text, "Understanding your request");
  EXPECT_EQ(lineOf(run).glyph, LineKind{LineCase::running});
  run.discovery = RunState::Discovery{3, {}};
  EXPECT_EQ(lineOf(run).text, "Looking at what is there");
  run.phase = Phase::compose;
  EXPECT_EQ(lineOf(run).text, "Writing the answer");
  run.answer = "It";
  EXPECT_EQ(lineOf(run).text, "Answering");
  run.questions.push_back({approvalAbout(std::nullopt), RunState::Question::Waiting{}, std::nullopt});
  EXPECT_EQ(lineOf(run).text, "Waiting for you");
  EXPECT_EQ(lineOf(run).glyph, LineKind{LineCase::asking});
  run.isStopping = true;
  EXPECT_EQ(lineOf(run).text, "Stopping");
}

TEST(StepsLines, QuestionsNameTheirGroup) {
  auto run = planOfFive();
  run.questions.push_back({approvalAbout(3), RunState::Question::Waiting{}, 3});
  EXPECT_EQ(lineOf(run).text, "Step 3.");
  EXPECT_EQ(lineOf(run).glyph, LineKind{LineCase::asking});
  run.questions[0].stepIndex.reset();
  EXPECT_EQ(lineOf(run).text, "Step 4.");
}

TEST(StepsLines, RunningAndPendingGroups) {
  auto run = planOfFive();
  EXPECT_EQ(lineOf(run).glyph, LineKind::numbered(1, false));
  run.steps[0].state = StepState::done;
  EXPECT_EQ(lineOf(run).glyph, LineKind::numbered(2, true));
  EXPECT_EQ(lineOf(run).text, "Step 1.");

  run.steps[1].state = StepState::running;
  run.steps[1].summary = "Read the list";
  run.steps[1].total = 12;
  run.steps[1].done = 3;
  const auto running = lineOf(run);
  EXPECT_EQ(running.text, "Reading the list…");
  EXPECT_EQ(running.done, 3);
  EXPECT_EQ(running.total, 12);
  run.steps[1].total = 1;
  EXPECT_FALSE(lineOf(run).total);
}

TEST(StepsLines, EndedRuns) {
  RunState answered(UUID::random(), "what time is it", runFixtureStart());
  answered.receipt = receiptOf(Outcome::answered);
  const auto line = lineOf(answered);
  EXPECT_TRUE(line.finished);
  EXPECT_EQ(line.glyph, LineKind{LineCase::howItWasDone});
  EXPECT_EQ(line.text, "How it was done");

  auto moved = planOfFive();
  const auto change = fileChange(Change::Kind::moved, "/h/a", "Moved a.pdf to Documents");
  moved.receipt = receiptOf(Outcome::completed, {change}, true);
  EXPECT_EQ(lineOf(moved).glyph, LineKind{LineCase::done});
  EXPECT_EQ(lineOf(moved).text, "Moved a.pdf to Documents");
  EXPECT_EQ(lineOf(moved).steps, 5);
  EXPECT_EQ(lineOf(moved).undoTitle, "Undo");
  moved.undone({change});
  EXPECT_EQ(lineOf(moved).glyph, LineKind{LineCase::putBack});
  EXPECT_FALSE(lineOf(moved).undoTitle);

  RunState cut(UUID::random(), "tidy", runFixtureStart());
  cut.endWithoutReceipt();
  EXPECT_EQ(lineOf(cut).glyph, LineKind{LineCase::failed});
}

}  // namespace ostrin
