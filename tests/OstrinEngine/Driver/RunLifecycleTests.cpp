#include "DriverHarness.hpp"

#include "OstrinSpec/Network/OpenWeb.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ostrin::engine {
namespace {

using Kind = EngineEvent::Kind;

Change lifecycleChange(Change::Kind kind, const std::string& path) {
  return {UUID::random(), kind, path, std::nullopt, "Changed " + path, {}, {}, {}};
}

// Runs the driver, for a request that the run answers at once, with what the
// test set in it, and gives its receipt.
Receipt finish(DriverHarness& run) {
  run.driver().run();
  const auto events = run.events();
  EXPECT_EQ(kindName(events.back()), "runFinished");
  return events.back().kind.as<Kind::RunFinished>()->receipt;
}

TEST(Receipts, AreUndoableOnlyWhenEveryCountedChangeCanBePutBack) {
  const Change moved = lifecycleChange(Change::Kind::moved, "/a"),
               renamed = lifecycleChange(Change::Kind::renamed, "/b");
  const Change balance = lifecycleChange(Change::Kind::setting, "system:balance"),
               quit = lifecycleChange(Change::Kind::quit, "/Mail.app");
  struct Case {
    std::string name;
    std::vector<Change> changes;
    std::set<UUID> restorable;
    bool journaled;
    bool undoable;
    std::set<UUID> kept;
  };
  const std::vector<Case> cases{
      {"nothing changed", {}, {}, true, false, {}},
      {"every change restorable", {moved, renamed}, {moved.id, renamed.id}, true, true, {moved.id, renamed.id}},
      {"no step journaled", {moved}, {moved.id}, false, false, {}},
      {"one change not restorable", {moved, renamed}, {moved.id}, true, false, {moved.id}},
      {"load balanced and apps quit", {balance, quit}, {balance.id}, true, true, {balance.id}},
      {"quit without the balance record", {quit}, {}, true, false, {}},
  };
  for (const auto& c : cases) {
    DriverHarness run({}, "");
    auto& driver = run.driver();
    driver.changes = c.changes;
    driver.restorable = c.restorable;
    driver.restorable.insert(UUID::random());  // an id of no change of the run
    if (c.journaled) run.registry->recordUndoSteps(driver.id, {removing("/a")});
    const Receipt receipt = finish(run);
    EXPECT_EQ(receipt.undoable, c.undoable) << c.name;
    EXPECT_EQ(receipt.restorable, c.kept) << c.name;
    EXPECT_EQ(receipt.context->canUndo, c.undoable) << c.name;
    EXPECT_EQ(receipt.changes, c.changes) << c.name;
  }
}

TEST(Receipts, AddTheInheritedNoteOnFilesLeftOutOnlyToAnAnswerWithChanges) {
  for (const bool changed : {true, false}) {
    DriverHarness run({}, "");
    auto& driver = run.driver();
    driver.inheritedLeftOut = "40 more were not shown.";
    if (changed) driver.changes = {lifecycleChange(Change::Kind::moved, "/a")};
    const Receipt receipt = finish(run);
    EXPECT_EQ(receipt.answer.ends_with("40 more were not shown."), changed);
  }
}

TEST(Receipts, OfferASearchInSafariWhenTheRunSaidItDoesNotSearchTheWebItself) {
  for (const bool byRoutine : {false, true}) {
    RunOrigin origin = RunOrigin::byPerson();
    if (byRoutine) origin = {Initiator{Initiator::Routine{UUID::random(), "Daily"}}, std::nullopt, std::nullopt};
    DriverHarness run({}, "", origin);
    auto& driver = run.driver();
    driver.spoken = std::string(OpenWeb::sentence);
    const Receipt receipt = finish(run);
    if (byRoutine) {
      EXPECT_EQ(receipt.context, std::nullopt);
      EXPECT_EQ(driver.offer, std::nullopt);
    } else {
      ASSERT_TRUE(receipt.context->offer.has_value());
      EXPECT_EQ(receipt.context->offer->title, "Search in Safari");
    }
  }
}

TEST(Receipts, ListTheWebAddressesTheAnswerCitesFromWhatTheRunRead) {
  DriverHarness run({}, "");
  auto& driver = run.driver();
  driver.spoken = "See https://www.example.org/tides. and example.org/tides again, and unknown.com.";
  driver.webPages = {{"Tides", "https://example.org/tides"}};
  const Receipt receipt = finish(run);
  EXPECT_EQ(receipt.sources, (std::vector<SourceLink>{{"Tides", "https://example.org/tides", "example.org"}}));
}

TEST(Receipts, AreCancelledWhenAStopReachedTheRegistryWhateverTheAttemptGave) {
  DriverHarness run({}, "");
  run.driver();
  run.registry->markStopped(run.driver().id);
  EXPECT_EQ(finish(run).outcome, Outcome::cancelled);
}

// A tool whose description cannot be read.
class BrokenTool final : public Tool {
 public:
  ToolSpec spec() const override { throw std::runtime_error("the tool list is damaged"); }
  std::vector<Change> plan(const ToolCall&, const ToolContext&, std::stop_token) override { return {}; }
  ToolResult run(const ToolCall&, const ToolContext&, std::stop_token) override { return {}; }
};

TEST(Receipts, TurnAnErrorOfNoKnownKindIntoAFailureThatSaysSo) {
  DriverHarness run({}, "?");
  run.parts.tools = {std::make_shared<BrokenTool>()};
  const Receipt receipt = finish(run);
  EXPECT_EQ(receipt.outcome, Outcome::failed);
  EXPECT_EQ(receipt.answer, "Something went wrong inside Ostrin: the tool list is damaged");
}

}  // namespace
}  // namespace ostrin::engine
