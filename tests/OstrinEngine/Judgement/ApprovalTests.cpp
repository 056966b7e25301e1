#include "MadeChanges.hpp"
#include "PlannedRunFixtures.hpp"

#include "OstrinEngine/Judgement/Approval.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

using namespace fakes;

std::shared_ptr<Tool> approvalTool(const std::string& name, RiskTier tier) {
  return toolNamed(name, {parameterNamed("path", ParameterRole::existingFile)}, {.tier = tier});
}

Compiled approvalStep(const std::shared_ptr<Tool>& tool, std::int64_t task = 0) {
  return Compiled{tool, ToolCall{tool->spec().name, {{"path", JSONValue("Documents/report.pdf")}}}, task, std::nullopt};
}

struct ApprovalEnd {
  std::vector<EngineEvent> events;
  std::optional<Stop> stop;
};

ApprovalEnd askOnce(DriverHarness& run, const std::vector<Compiled>& steps,
                    const std::vector<std::vector<Change>>& previews, bool cautious, std::int64_t base,
                    std::vector<bool> answers = {true}) {
  run.driver();
  Watcher watcher(run, std::move(answers));
  ApprovalEnd end;
  try {
    askToMakeChanges(run.driver(), steps, previews, routeFor("organize_files", cautious), base, {}, std::nullopt);
  } catch (const Stop& stop) {
    end.stop = stop;
  }
  end.events = watcher.events();
  return end;
}

std::string decisionOf(const std::vector<EngineEvent>& events) {
  const auto decided = eventsOf<EngineEvent::Kind::Decided>(events);
  return decided.empty() ? "" : decided.front().record.answer;
}

TEST(OnePlanApproval, AsksOnlyWhenTheRiskTheRouteOrSomethingNobodyNamedCallsForIt) {
  struct AskCase {
    const char* what;
    RiskTier tier;
    bool cautious;
    Change change;
    std::string decision;
  };
  const std::string renamed = "Documents/final.pdf";
  const AskCase cases[] = {
      {"a read", RiskTier::read, true, changes::change(Change::Kind::opened, "Documents/report.pdf"), "automatic"},
      {"a named rename", RiskTier::reversibleWrite, false,
       changes::change(Change::Kind::renamed, renamed, "Documents/report.pdf", "Rename report.pdf"), "automatic"},
      {"a named rename, cautiously", RiskTier::reversibleWrite, true,
       changes::change(Change::Kind::renamed, renamed, "Documents/report.pdf", "Rename report.pdf"), "ask first"},
      {"a rename to a name nobody said", RiskTier::reversibleWrite, false,
       changes::change(Change::Kind::renamed, "Documents/other.pdf", "Documents/report.pdf", "Rename report.pdf"),
       "ask first"},
      {"to the Trash", RiskTier::destructive, false,
       changes::change(Change::Kind::trashed, "Documents/report.pdf", std::nullopt, "Trash report.pdf"), "ask first"},
  };
  for (const auto& c : cases) {
    DriverHarness run({}, "rename report.pdf in Documents to final.pdf");
    const auto end = askOnce(run, {approvalStep(approvalTool("step", c.tier))}, {{c.change}}, c.cautious, 0);
    EXPECT_EQ(decisionOf(end.events), c.decision) << c.what;
    const auto asked = eventsOf<EngineEvent::Kind::ApprovalRequested>(end.events);
    EXPECT_EQ(asked.size(), c.decision == "ask first" ? 1u : 0u) << c.what;
    if (!asked.empty()) {
      EXPECT_EQ(asked.front().request.tier, RiskTier::destructive) << c.what;
    }
    EXPECT_EQ(run.driver().phase, c.decision == "ask first" ? Phase::act : Phase::gate) << c.what;
    EXPECT_FALSE(end.stop) << c.what;
  }
}

TEST(OnePlanApproval, NamesTheFirstChangingStepAndCoversEveryChangeInOneQuestion) {
  DriverHarness run({}, "make a folder Old in Documents and move report.pdf into it");
  const auto reading = approvalTool("read_file", RiskTier::read);
  const auto moving = approvalTool("move_files", RiskTier::reversibleWrite);
  const std::vector<std::vector<Change>> previews{
      {},
      {changes::change(Change::Kind::created, "Documents/Old", std::nullopt, "Make Old"),
       changes::change(Change::Kind::moved, "Documents/Old/report.pdf", "Documents/report.pdf", "Move report.pdf")}};
  const auto end = askOnce(run, {approvalStep(reading), approvalStep(moving)}, previews, true, 2);
  const auto asked = eventsOf<EngineEvent::Kind::ApprovalRequested>(end.events);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked.front().request.step, 3);
  EXPECT_EQ(asked.front().request.changes.size(), 2u);
  EXPECT_TRUE(run.driver().cautionAnswered);
}

TEST(OnePlanApproval, ANoEndsThePlanAndEachAnswerIsForgottenOnceTaken) {
  DriverHarness run({}, "trash report.pdf");
  const auto trash = approvalTool("trash_items", RiskTier::destructive);
  const std::vector<std::vector<Change>> previews{
      {changes::change(Change::Kind::trashed, "Documents/report.pdf", std::nullopt, "Trash report.pdf")}};
  const auto end = askOnce(run, {approvalStep(trash)}, previews, false, 0, {false});
  ASSERT_TRUE(end.stop);
  EXPECT_EQ(*end.stop, Stop::declined("You said no, so nothing was changed."));
  EXPECT_TRUE(run.driver().saidNo);
  const auto asked = eventsOf<EngineEvent::Kind::ApprovalRequested>(end.events);
  ASSERT_EQ(asked.size(), 1u);
  const auto resolved = eventsOf<EngineEvent::Kind::ApprovalResolved>(end.events);
  ASSERT_EQ(resolved.size(), 1u);
  EXPECT_FALSE(resolved.front().granted);
  // A late second answer to the same question reaches no run.
  EXPECT_EQ(run.registry->controlOfApproval(asked.front().request.id), nullptr);
}

}  // namespace
}  // namespace ostrin::engine
