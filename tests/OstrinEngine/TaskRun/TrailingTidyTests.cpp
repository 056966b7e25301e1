#include "DriverHarness.hpp"

#include "OstrinEngine/Driver/Route.hpp"
#include "OstrinEngine/TaskRun/Tidy.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

// A tidy chore that reads the tail the test sets and tidies with the outcome
// the test sets, recording what it was asked.
class FakeTidy final : public Tidy {
 public:
  std::optional<TrailingTidy> tail;
  std::optional<Outcome> tidied;
  std::string saying;
  mutable std::vector<std::string> read;
  std::vector<std::pair<Route, std::optional<std::string>>> runs;

  std::optional<TrailingTidy> trailingTidy(std::string_view text, const Scope& scope) const override {
    read.push_back(std::string(text) + "|" + scope.home);
    return tail;
  }
  std::optional<Outcome> runTidy(RunDriver& driver, const Route& route,
                                 const std::optional<std::string>& folder) override {
    runs.emplace_back(route, folder);
    if (!saying.empty()) driver.say(saying);
    return tidied;
  }
};

const std::string request = "find my tax PDFs and put them in a folder, then tidy my Desktop";

struct TidyRun {
  explicit TidyRun(std::optional<TurnContext> previous = std::nullopt)
      : harness({}, request, RunOrigin::byPerson(), std::move(previous)) {
    fake->tail = Tidy::TrailingTidy{"find my tax PDFs and put them in a folder", desktop()};
    harness.parts.tidy = fake;
  }
  std::string desktop() const { return harness.home.path() + "/Desktop"; }
  RunDriver& driver() { return harness.driver(); }

  std::shared_ptr<FakeTidy> fake = std::make_shared<FakeTidy>();
  DriverHarness harness;
};

TEST(TrailingTidy, IsCutOffANewRequestWithNothingHandedOver) {
  TidyRun run;
  auto& driver = run.driver();
  driver.cutTidyTail();
  EXPECT_EQ(driver.typed, "find my tax PDFs and put them in a folder");
  EXPECT_EQ(driver.tidyAfter, run.desktop());
  EXPECT_EQ(run.fake->read, std::vector<std::string>{request + "|" + run.harness.home.path()});
}

TEST(TrailingTidy, StaysPartOfARequestAboutWhatItWasHandedOrOfAReply) {
  struct Case {
    std::string name;
    std::function<void(RunDriver&)> set;
  };
  const std::vector<Case> cases{
      {"files carried from the previous turn",
       [](RunDriver& driver) { driver.carried = std::vector<std::string>{"/tmp/a.pdf"}; }},
      {"files listed under the words", [](RunDriver& driver) { driver.listedHere = {"/tmp/b.pdf"}; }},
      {"text attached from another app", [](RunDriver& driver) { driver.attachment = AttachedText{"notes", "Notes"}; }},
      {"a reply to the previous turn",
       [](RunDriver& driver) { driver.continuing.value = Continuing::Reading::Answers{request, std::nullopt}; }},
      {"words pointing back at the previous turn",
       [](RunDriver& driver) { driver.continuing.value = Continuing::Reading::Refers{request}; }},
  };
  for (const auto& c : cases) {
    TidyRun run;
    auto& driver = run.driver();
    c.set(driver);
    driver.cutTidyTail();
    EXPECT_EQ(driver.typed, request) << c.name;
    EXPECT_EQ(driver.tidyAfter, std::nullopt) << c.name;
    EXPECT_TRUE(run.fake->read.empty()) << c.name;
  }
}

TEST(TrailingTidy, LeavesTheRequestWholeWhenNoTailIsReadOrThereIsNoTidyChore) {
  for (const bool hasChore : {true, false}) {
    TidyRun run;
    run.fake->tail.reset();
    if (!hasChore) run.harness.parts.tidy = nullptr;
    auto& driver = run.driver();
    driver.cutTidyTail();
    EXPECT_EQ(driver.typed, request) << hasChore;
    EXPECT_EQ(driver.tidyAfter, std::nullopt) << hasChore;
    // Without a tail to tidy, what the attempts give is the result.
    EXPECT_EQ(driver.tidyAfterAttempt(Outcome::partial), Outcome::partial) << hasChore;
    EXPECT_TRUE(run.fake->runs.empty()) << hasChore;
  }
}

TEST(TrailingTidy, RunsAfterARequestThatWentWellAndJoinsTheOutcomes) {
  struct Case {
    Outcome attempted;
    std::optional<Outcome> tidied;
    Outcome result;
  };
  const std::vector<Case> cases{
      {Outcome::answered, Outcome::answered, Outcome::answered},
      {Outcome::completed, Outcome::answered, Outcome::completed},
      {Outcome::answered, Outcome::completed, Outcome::completed},
      {Outcome::completed, Outcome::completed, Outcome::completed},
      {Outcome::answered, std::nullopt, Outcome::answered},
      {Outcome::completed, std::nullopt, Outcome::completed},
      {Outcome::completed, Outcome::declined, Outcome::declined},
      {Outcome::answered, Outcome::failed, Outcome::failed},
      {Outcome::completed, Outcome::partial, Outcome::partial},
  };
  for (const auto& c : cases) {
    const std::string name = std::string(toString(c.attempted)) + " then " + std::string(c.tidied ? toString(*c.tidied) : "nothing");
    TidyRun run;
    run.fake->tidied = c.tidied;
    auto& driver = run.driver();
    driver.cutTidyTail();
    EXPECT_EQ(driver.tidyAfterAttempt(c.attempted), c.result) << name;
    ASSERT_EQ(run.fake->runs.size(), 1u) << name;
    EXPECT_EQ(run.fake->runs[0].first, (Route{"organize_files", true, false, {}, std::nullopt})) << name;
    EXPECT_EQ(run.fake->runs[0].second, run.desktop()) << name;
    EXPECT_EQ(driver.spoken.find("wasn't tidied"), std::string::npos) << name;
  }
}

TEST(TrailingTidy, IsLeftUndoneWithAWordWhenTheRequestDidNotGoWell) {
  for (const Outcome attempted :
       {Outcome::declined, Outcome::partial, Outcome::unable, Outcome::failed, Outcome::cancelled, Outcome::asked}) {
    TidyRun run;
    run.fake->tidied = Outcome::completed;
    auto& driver = run.driver();
    driver.cutTidyTail();
    EXPECT_EQ(driver.tidyAfterAttempt(attempted), attempted) << toString(attempted);
    EXPECT_TRUE(run.fake->runs.empty()) << toString(attempted);
    EXPECT_EQ(driver.spoken, "Your Desktop wasn't tidied: ask me again once this is settled.") << toString(attempted);
  }
}

TEST(TrailingTidy, LetsTheRunHandleTheRestAndThenTidiesInTheSameRun) {
  TidyRun run;
  // A rest of only spaces is handled at once as a request with nothing in it.
  run.fake->tail = Tidy::TrailingTidy{"  ", run.desktop()};
  run.fake->tidied = Outcome::completed;
  run.fake->saying = "Tidied your Desktop.";
  auto& driver = run.driver();
  driver.run();
  const auto events = run.harness.events();
  const Receipt receipt = events.back().kind.as<EngineEvent::Kind::RunFinished>()->receipt;
  EXPECT_EQ(receipt.outcome, Outcome::completed);
  EXPECT_EQ(receipt.answer, "There was nothing to do: the request was empty.\n\nTidied your Desktop.");
  EXPECT_EQ(run.fake->runs.size(), 1u);
}

}  // namespace
}  // namespace ostrin::engine
