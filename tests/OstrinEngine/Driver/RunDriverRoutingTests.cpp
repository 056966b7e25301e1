#include "OstrinEngine/Driver/RunDriverRouting.hpp"

#include "DriverHarness.hpp"
#include "ScriptedRun.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace ostrin::engine {
namespace {

TEST(RunDriverRouting, ARuleRoutesOnTheRunsOwnEventsWithThisCopysReaders) {
  DriverHarness harness({}, "why is my mac so slow");
  harness.parts.tools = {describedTool("mac_status", "system", RiskTier::read)};
  EXPECT_EQ(route(harness.driver(), "why is my mac so slow"), (Route{"mac_status", false, false, {}, std::nullopt}));
  EXPECT_EQ(kindNames(harness.events()), (std::vector<std::string>{"phaseEntered", "decided", "decided"}));
  EXPECT_TRUE(harness.model->requests().empty());
}

TEST(RunDriverRouting, FilesListedUnderTheRequestAreHandedOverToABareDelete) {
  DriverHarness harness({}, "delete them\n~/Desktop/a.txt");
  std::filesystem::create_directories(harness.home.path() + "/Desktop");
  std::ofstream(harness.home.path() + "/Desktop/a.txt") << "a";
  harness.parts.tools = {describedTool("move_files", "files", RiskTier::reversibleWrite, {Effect::writes})};
  EXPECT_EQ(route(harness.driver(), "delete them"), (Route{"organize_files", true, false, {}, std::nullopt}));
}

TEST(RunDriverRouting, TheDecisionModelsAnswersCountAsTheRunsModelCalls) {
  DriverHarness harness({}, "sort out the old stuff");
  const auto decisions = std::make_shared<ScriptedDecisionModel>();
  decisions->answers = {
      {"intent", {Answer{ChoiceAnswer{"find_files", {{"find_files", 0.9}}, 0.9}}, DecisionRecord::Source::model, 5}},
      {"risk", {Answer{ScoreAnswer{0, 0, {}, 0.9}}, DecisionRecord::Source::model, 5}}};
  harness.parts.decisions = decisions;
  EXPECT_EQ(route(harness.driver(), "sort out the old stuff").intent, "find_files");
  EXPECT_EQ(harness.driver().modelCalls, 2);
  EXPECT_TRUE(harness.model->requests().empty());
}

TEST(RunDriverRouting, TheKindOfRequestIsAModelCallOfTheRun) {
  DriverHarness harness({ScriptedModel::value(JSONValue::object({{"intent", "chat"}}))}, "sort out the old stuff");
  EXPECT_EQ(route(harness.driver(), "sort out the old stuff").intent, "chat");
  EXPECT_EQ(harness.model->purposes(), std::vector<std::string>{"route"});
  EXPECT_EQ(harness.driver().modelCalls, 1);
  EXPECT_EQ(kindNames(harness.events()),
            (std::vector<std::string>{"phaseEntered", "modelCallStarted", "modelCallFinished", "decided", "decided"}));
}

}  // namespace
}  // namespace ostrin::engine
