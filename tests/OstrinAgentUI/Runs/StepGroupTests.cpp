#include "OstrinAgentUI/Runs/StepGroup.hpp"
#include "RunFixtures.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostrin {
namespace {

using namespace fixtures;

RunState::Step groupStep(std::int64_t index, std::string tool, StepState state,
                         std::optional<std::string> digest = std::nullopt) {
  RunState::Step step(plannedStep(index, std::move(tool), "Read a file."));
  step.state = state;
  step.digest = std::move(digest);
  return step;
}

StepGroup groupOf(std::vector<StepState> states) {
  StepGroup group;
  std::int64_t index = 0;
  for (auto state : states) group.steps.push_back(groupStep(index++, "read_file", state));
  return group;
}

}  // namespace

TEST(StepGroups, OnlyNeighbouringStepsOfOneToolShareAGroup) {
  const auto groups = StepGroup::groups({groupStep(0, "read_file", StepState::done),
                                         groupStep(1, "read_file", StepState::done),
                                         groupStep(2, "move_files", StepState::pending),
                                         groupStep(3, "read_file", StepState::pending)});
  ASSERT_EQ(groups.size(), 3U);
  EXPECT_EQ(groups[0].steps.size(), 2U);
  EXPECT_EQ(groups[2].id(), 3);
}

TEST(StepGroups, StateOfAGroup) {
  using S = StepState;
  const std::vector<std::pair<std::vector<S>, S>> cases{
      {{S::done, S::running, S::pending}, S::running}, {{S::done, S::pending}, S::running},
      {{S::done, S::skipped}, S::done},                {{S::skipped, S::skipped}, S::skipped},
      {{S::done, S::failed, S::done}, S::failed},      {{S::pending, S::pending}, S::pending},
  };
  for (const auto& [states, expected] : cases) EXPECT_EQ(groupOf(states).state(), expected);
}

TEST(StepGroups, TitlesAndProgress) {
  auto single = groupOf({StepState::pending});
  single.steps[0].summary = "Read notes.txt";
  EXPECT_EQ(single.plannedTitle(), "Read a file.");
  single.steps[0].state = StepState::running;
  EXPECT_EQ(single.title(), "Read notes.txt");
  EXPECT_EQ(groupOf({StepState::done, StepState::pending}).title(), "Read 2 files");

  single.steps[0].total = 5;
  single.steps[0].done = 2;
  EXPECT_EQ(single.progress(), (std::pair<std::int64_t, std::int64_t>{2, 5}));
  single.steps[0].done.reset();
  EXPECT_EQ(single.progress(), (std::pair<std::int64_t, std::int64_t>{0, 5}));
  single.steps[0].total = 1;
  EXPECT_FALSE(single.progress());
  EXPECT_EQ(groupOf({StepState::done, StepState::done, StepState::pending}).progress(),
            (std::pair<std::int64_t, std::int64_t>{2, 3}));
}

TEST(StepGroups, DetailLines) {
  auto done = groupOf({StepState::done, StepState::done, StepState::done, StepState::done});
  done.steps[0].digest = "Read a.txt.";
  done.steps[1].digest = "";
  done.steps[2].digest = "Read b.txt";
  done.steps[3].digest = "Read c.txt";
  EXPECT_EQ(done.detail(), "Read a.txt, and 2 more.");
  done.steps[3].digest.reset();
  EXPECT_EQ(done.detail(), "Read a.txt. Read b.txt");
  EXPECT_EQ(groupOf({StepState::done}).detail(), "Done");
  EXPECT_EQ(groupOf({StepState::done, StepState::failed}).detail(), "Did not work");
  EXPECT_EQ(groupOf({StepState::skipped}).detail(), "Not needed");
  EXPECT_EQ(groupOf({StepState::pending}).detail(), "Next");

  auto running = groupOf({StepState::done, StepState::done, StepState::pending});
  running.steps[1].summary = "Read b.txt";
  EXPECT_EQ(running.detail(), "Read b.txt");
  auto online = groupOf({StepState::running});
  online.steps[0].domain = "web";
  EXPECT_EQ(online.detail(), "Online");
  EXPECT_EQ(groupOf({StepState::running}).detail(), "On this Mac");
}

}  // namespace ostrin
