#include "OstrinEngine/Research/SourceSteps.hpp"

#include "../PlannedRunFixtures.hpp"
#include "OstrinSpec/Network/FactLooking.hpp"
#include "OstrinTools/Web/LookUpTool.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

using StepEvent = EngineEvent::Kind;
using fakes::eventsOf;
using fakes::refusals;

JSONValue webTextItem(std::string title, std::string address, WebText::Part part) {
  return WebText{std::move(title), std::move(address), "Wikipedia", part, "Text.", "2026-12-17T09:00:00Z", ""}.json();
}

// A source tool whose result the test writes.
std::shared_ptr<fakes::SpecTool> sourceToolGiving(std::string name, ParameterRole role, ToolResult result,
                                                 std::optional<ToolFailure> failure = std::nullopt) {
  class Giving final : public fakes::SpecTool {
   public:
    Giving(ToolSpec spec, ToolResult result, std::optional<ToolFailure> failure)
        : SpecTool(std::move(spec)), result_(std::move(result)), failure_(std::move(failure)) {}
    std::vector<Change> plan(const ToolCall&, const ToolContext&, std::stop_token) override {
      if (failure_) throw *failure_;
      return {};
    }
    ToolResult run(const ToolCall&, const ToolContext&, std::stop_token) override { return result_; }

   private:
    ToolResult result_;
    std::optional<ToolFailure> failure_;
  };
  const std::string parameter = role == ParameterRole::url ? "url" : "query";
  return std::make_shared<Giving>(
      fakes::specNamed(std::move(name), {fakes::parameterNamed(parameter, role, false, false, true)},
                       {"web", RiskTier::read, {Effect::network}, Provenance::web, WebSource::facts}),
      std::move(result), std::move(failure));
}

TEST(SourceSteps, RefusesToSendWhatThePersonDidNotTypeOrASearchDidNotReturn) {
  DriverHarness run({}, "read about the moon landing");
  const auto reader = sourceToolGiving("read_page", ParameterRole::url, ToolResult{});
  auto& driver = run.driver();
  try {
    runSourceStep(driver, reader, {{"url", "https://elsewhere.example/moon"}}, 0);
    ADD_FAILURE() << "the step ran";
  } catch (const Stop& stop) {
    EXPECT_EQ(stop, Stop::declined(std::string(personalDataEgressText)));
  }
  EXPECT_EQ(refusals(run.events()), std::vector<std::string>{"personal-data-egress"});
  ASSERT_EQ(driver.records.size(), 1u);
  EXPECT_EQ(driver.records[0].state, StepRecord::State::refused);
}

TEST(SourceSteps, AnOpeningsOwnPageIsMetSoItMayBeReadLater) {
  DriverHarness run({}, "tell me about the moon");
  ToolResult found;
  found.digest = "Found.";
  found.records = {Records{"web text",
                           {webTextItem("Moon", "https://en.wikipedia.org/wiki/Moon", WebText::Part::opening),
                            webTextItem("Plain", "http://plain.example/", WebText::Part::page)}}};
  found.data = JSONValue::object({{"attribution", "Wikipedia"}});
  const auto search = sourceToolGiving("look_up", ParameterRole::query, found);
  auto& driver = run.driver();
  const SourceStep step = runSourceStep(driver, search, {{"query", "moon"}}, 0);
  ASSERT_TRUE(std::holds_alternative<SourceStep::Done>(step.outcome));
  ASSERT_EQ(driver.webPages.size(), 1u);
  EXPECT_EQ(driver.webPages[0].address, "https://en.wikipedia.org/wiki/Moon");
  EXPECT_EQ(driver.attributions, std::vector<std::string>{"Wikipedia"});
  runSourceStep(driver, search, {{"query", "moon"}}, 1);
  EXPECT_EQ(driver.webPages.size(), 1u);
  EXPECT_EQ(driver.attributions.size(), 1u);

  // Before the fix this read was refused: only search results were pages met.
  const auto reader = sourceToolGiving("read_page", ParameterRole::url, ToolResult{});
  EXPECT_TRUE(std::holds_alternative<SourceStep::Done>(
      runSourceStep(driver, reader, {{"url", "https://en.wikipedia.org/wiki/Moon"}}, 2).outcome));
}

TEST(SourceSteps, ASourceThatIsNotSetUpIsSkippedAndOneThatFailsIsCounted) {
  DriverHarness run({}, "who is Ada Lovelace");
  auto& driver = run.driver();
  const auto unset = sourceToolGiving(
      "look_up", ParameterRole::query, ToolResult{},
      ToolFailure(ToolFailure::Kind::unavailable, "Looking things up is not connected in this session."));
  const auto refused =
      sourceToolGiving("web_search", ParameterRole::query, ToolResult{}, ToolFailure(ToolFailure::Kind::refused, "No."));
  std::int64_t searches = 0;
  std::vector<std::string> notes;
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(Research::tally(runSourceStep(driver, unset, {{"query", "Ada Lovelace"}}, i), searches, notes).empty());
  }
  EXPECT_EQ(searches, 0);
  EXPECT_TRUE(Research::tally(runSourceStep(driver, refused, {{"query", "Ada"}}, 2), searches, notes).empty());
  EXPECT_EQ(searches, 1);
  EXPECT_EQ(notes, (std::vector<std::string>{"Looking things up is not connected in this session.", "No."}));
  std::vector<std::string> reasons;
  for (const auto& skipped : eventsOf<StepEvent::StepSkipped>(run.events())) reasons.push_back(skipped.reason);
  EXPECT_EQ(reasons, (std::vector<std::string>{"Not set up", "Not set up", "Could not be asked"}));
}

TEST(SourceSteps, TurnsWebTextRecordsIntoCandidates) {
  ToolResult result;
  result.records = {Records{"web text", {webTextItem("A", "https://a.example/", WebText::Part::opening), JSONValue(3)}},
                    Records{"notes", {webTextItem("X", "https://x.example/", WebText::Part::opening)}},
                    Records{"web text", {webTextItem("B", "https://b.example/", WebText::Part::entry),
                                         webTextItem("C", "https://c.example/", WebText::Part::page)}}};
  const auto candidates = Research::candidates(result);
  ASSERT_EQ(candidates.size(), 3u);
  EXPECT_EQ(candidates[0].text.title, "A");
  EXPECT_TRUE(candidates[0].opens);
  EXPECT_FALSE(candidates[1].opens);
  EXPECT_FALSE(candidates[2].opens);
  std::int64_t searches = 0;
  std::vector<std::string> notes;
  EXPECT_EQ(Research::tally(SourceStep{SourceStep::Done{result}}, searches, notes), candidates);
  EXPECT_EQ(searches, 1);

  std::vector<PlanStep> steps;
  const auto tool = sourceToolGiving("look_up", ParameterRole::query, ToolResult{});
  Research::appendStep(*tool, "Search Wikipedia for \u201CA\u201D", steps);
  Research::appendStep(*tool, "Search Wikipedia for \u201CB\u201D", steps);
  EXPECT_EQ(steps[1], (PlanStep{1, "look_up", "web", "Search Wikipedia for \u201CB\u201D", RiskTier::read}));
}

}  // namespace
}  // namespace ostrin::engine
