#include "MadeProcesses.hpp"
#include "OstrinSpec/Decisions/TypedAsking.hpp"
#include "OstrinTools/Load/BalanceLoadTool.hpp"
#include "OstrinTools/Load/LoadRequests.hpp"
#include "OstrinTools/Load/LoadWords.hpp"
#include "OstrinTools/Load/QuitIdleAppsTool.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ostrin::tools {
namespace {

using Quitting = LoadPlan::Quitting;

class LoadNoQuestions final : public TypedAsking {
 public:
  std::optional<Answer> ask(const Question&, std::string_view, RiskTier) override {
    throw std::logic_error("the load compiler asks nothing");
  }
};

TEST(LoadWords, ReadsOrdersFromTheRequestsWords) {
  struct WordsCase {
    const char* request;
    std::optional<LoadWords::Order> order;
  };
  const LoadWords::Order move{true, Quitting::underPressure};
  const LoadWords::Order askedQuit{false, Quitting::asked};
  const std::vector<WordsCase> cases{
      {"balance the load on my mac", move},
      {"my mac is so slow please fix it", move},
      {"speed it up", std::nullopt},
      {"my mac is slow, speed it up", move},
      {"why is my mac slow", std::nullopt},
      {"why is my mac slow, fix it", move},
      {"speed up my laptop", move},
      {"free up some memory", askedQuit},
      {"close the apps i'm not using", askedQuit},
      {"close what I\u2019m not using", askedQuit},
      {"close what I'm not using", askedQuit},
      {"close whatever i'm not using in these tabs", std::nullopt},
      {"balance the load but don't quit anything", LoadWords::Order{true, Quitting::never}},
      {"free memory but don't quit anything", std::nullopt},
      {"balance the load\nand close my tabs", std::nullopt},
      {"what's the weather", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(LoadWords::order(c.request), c.order) << c.request;
  EXPECT_EQ(LoadWords::normalized("  Close WHAT I\u2019m -- not using!! "), "close what i'm not using");
}

class LoadRequestsTest : public ::testing::Test {
 protected:
  Compilation compile(std::string_view request, std::set<std::string, std::less<>> tools = {"balance_load",
                                                                                             "quit_idle_apps"}) {
    LoadNoQuestions asking;
    return compiler.compile(request, tools, asking, stop.get_token());
  }

  std::shared_ptr<MadeProcesses> made = std::make_shared<MadeProcesses>();
  LoadRequests compiler{made, BalanceLoadTool::live};
  std::stop_source stop;
};

TEST_F(LoadRequestsTest, ABalanceRequestUnderNormalPressureIsOneBalanceStep) {
  made->readings = {madeReading({madeProcess(10, "indexer", 80)})};
  const auto compilation = compile("balance the load on my mac");
  ASSERT_EQ(compilation.steps.size(), 1U);
  EXPECT_EQ(compilation.steps[0].call.tool, "balance_load");
  EXPECT_EQ(compilation.steps[0].call.arguments.at("move"), JSONValue(true));
  EXPECT_EQ(compilation.steps[0].sentence, "Lower the priority of heavy background work");
  EXPECT_EQ(compilation.approach, "Lower the priority of heavy background work");
  EXPECT_EQ(compilation.chips, (std::vector<Chip>{{"CPU", "Balance the load"}}));
  EXPECT_EQ(compilation.ending, Compilation::Ending::answered);
  // Only the instant reading: nothing is considered for quitting.
  EXPECT_EQ(made->windows, std::vector<double>{0});
  EXPECT_TRUE(compiler.claims("balance the load on my mac", "", stop.get_token()));
  EXPECT_FALSE(compiler.claims("what's the weather", "", stop.get_token()));
}

TEST_F(LoadRequestsTest, UnderPressureASpeedRequestOffersTheIdleAppsOfTheWindowReadingFirst) {
  auto first = madeReading({madeProcess(10, "indexer", 80)}, {madeApp("Writer", 20, 900'000'000, 95)});
  first.pressure = VitalsSnapshot::Pressure::warning;
  first.performance = 0.8;
  auto window = first;
  window.apps = {madeApp("Writer", 20, 900'000'000, 95), madeApp("Draw", 21, 800'000'000, 40)};
  made->readings = {first, window};
  const auto compilation = compile("speed up my mac");
  ASSERT_EQ(compilation.steps.size(), 2U);
  EXPECT_EQ(made->windows, (std::vector<double>{0, BalanceLoadTool::live.quitWindow}));
  EXPECT_EQ(compilation.steps[0], QuitIdleAppsTool::step({window.apps[0], window.apps[1]}, window));
  EXPECT_EQ(compilation.approach, "Quit Writer and Draw, then move heavy background work onto the efficiency cores");
}

TEST_F(LoadRequestsTest, AFreeMemoryRequestQuitsThenMeasuresOrAnswersWithTheMemorySentence) {
  const auto withApps = madeReading({}, {madeApp("Writer", 20, 900'000'000, 95)});
  made->readings = {withApps};
  auto compilation = compile("free up some memory");
  ASSERT_EQ(compilation.steps.size(), 2U);
  EXPECT_EQ(compilation.steps[0].call.tool, "quit_idle_apps");
  EXPECT_EQ(compilation.steps[1].sentence, "Measure memory again");
  EXPECT_EQ(compilation.steps[1].call.arguments.at("move"), JSONValue(false));
  EXPECT_EQ(compilation.chips, (std::vector<Chip>{{"Memory", "Free up"}}));

  const auto idle = madeReading({});
  made->readings = {idle};
  compilation = compile("free up some memory");
  EXPECT_TRUE(compilation.steps.empty());
  EXPECT_EQ(compilation.said, BalanceLoadTool::memorySentence(idle));
  EXPECT_EQ(compilation.chips, (std::vector<Chip>{{"Memory", "Free up"}}));
}

TEST_F(LoadRequestsTest, KeepingAppsOpenOffersNoQuitEvenUnderPressure) {
  auto reading = madeReading({}, {madeApp("Writer", 20, 900'000'000, 95)});
  reading.pressure = VitalsSnapshot::Pressure::critical;
  made->readings = {reading};
  const auto compilation = compile("balance the load but don't quit anything");
  ASSERT_EQ(compilation.steps.size(), 1U);
  EXPECT_EQ(compilation.steps[0].call.tool, "balance_load");
}

TEST_F(LoadRequestsTest, WithoutProcessControlOrReadingNothingIsChanged) {
  LoadRequests off(nullptr, BalanceLoadTool::live);
  LoadNoQuestions asking;
  auto compilation = off.compile("balance the load on my mac", {"balance_load"}, asking, stop.get_token());
  EXPECT_EQ(compilation.said, "Balancing the load isn't switched on in this copy of Ostrin, so nothing was changed.");
  EXPECT_EQ(compilation.ending, Compilation::Ending::answered);
  EXPECT_TRUE(compilation.steps.empty());
  compilation = compile("balance the load on my mac", {"quit_idle_apps"});
  EXPECT_EQ(compilation.said, "Balancing the load isn't switched on in this copy of Ostrin, so nothing was changed.");
  EXPECT_TRUE(made->windows.empty());

  made->readings = {std::nullopt};
  compilation = compile("balance the load on my mac");
  EXPECT_EQ(compilation.ending, Compilation::Ending::unable);
  EXPECT_EQ(compilation.said,
            "macOS didn't say what is running just now, so nothing was changed. Try again in a moment.");
  EXPECT_TRUE(compile("what's the weather").notMine);
}

TEST_F(LoadRequestsTest, TheAnswerSaysWhichDeclinedAppsStayOpenThenTheDigests) {
  CompiledStep quitOne;
  quitOne.call.tool = "quit_idle_apps";
  quitOne.sentence = "Quit Writer";
  CompiledStep quitTwo = quitOne;
  quitTwo.sentence = "Quit Writer and Draw";
  const CompiledStep balance{ToolCall{"balance_load", {}}, "Move", {}, false, {}, {}, {}, false, false};
  ToolResult balanced;
  balanced.digest = "Moved 2 tasks.";
  const Compilation compilation;
  EXPECT_EQ(compiler.follow(compilation,
                            {{quitOne, StepOutcome::State::skipped, std::nullopt, "You said no."},
                             {balance, StepOutcome::State::done, balanced, std::nullopt}},
                            stop.get_token()),
            "Writer stays open. Moved 2 tasks.");
  EXPECT_EQ(compiler.follow(compilation,
                            {{quitTwo, StepOutcome::State::skipped, std::nullopt, "You said no."},
                             {balance, StepOutcome::State::failed, std::nullopt, "It failed."}},
                            stop.get_token()),
            "Writer and Draw stay open. It failed.");
  Compilation said;
  said.said = "Nothing to do.";
  EXPECT_EQ(compiler.follow(said, {}, stop.get_token()), "Nothing to do.");
}

TEST(QuitIdleAppsStep, OffersTheAppsByIdentityWithTheirIdleSpanAndMemory) {
  auto reading = madeReading({});
  auto one = madeApp("Writer", 20, 2'147'483'648, 45.8);
  auto step = QuitIdleAppsTool::step({one}, reading);
  EXPECT_EQ(step.sentence, "Quit Writer");
  EXPECT_EQ(step.confirm, "Quit Writer");
  EXPECT_EQ(step.reason, "You haven't used Writer in the last 45 minutes, and it holds 2 GB. It saves your work or "
                         "asks about it, as when you quit it yourself.");
  EXPECT_EQ(step.call.arguments.at("apps"), JSONValue(JSONValue::Array{JSONValue("20:1020")}));
  EXPECT_TRUE(step.noSkips);
  EXPECT_TRUE(step.waitsWhenAlone);
  EXPECT_FALSE(step.tier);

  reading.pressure = VitalsSnapshot::Pressure::critical;
  step = QuitIdleAppsTool::step({madeApp("A", 1, 0, 95), madeApp("B", 2, 0, 40), madeApp("C", 3, 0, 62)}, reading);
  EXPECT_TRUE(step.reason->starts_with("Memory is short: "));
  EXPECT_NE(step.reason->find("You haven't used these in the last 40 minutes, and together they hold"),
            std::string::npos);
  EXPECT_EQ(step.confirm, "Quit 3 Apps");
  EXPECT_EQ(step.sentence, "Quit A, B and C");
}

}  // namespace
}  // namespace ostrin::tools
