#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Runs/EngineEvent.hpp"
#include "OstrinSpec/Runs/Lane.hpp"
#include "OstrinSpec/Runs/Phase.hpp"
#include "OstrinSpec/Runs/Run.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace ostrin {
namespace {

using namespace std::chrono_literals;
using Kind = EngineEvent::Kind;

const UUID runId = *UUID::fromString("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
const UUID otherRunId = *UUID::fromString("6F9619FF-8B86-D011-B42D-00C04FC964FF");
const Date emittedAt = std::chrono::sys_days{std::chrono::year{2026} / 12 / 17} + 11h + 5min;

EngineEvent event(std::int64_t seq, Kind kind, Lane lane = Lane::planner) {
  return EngineEvent{runId, seq, emittedAt, lane, std::move(kind)};
}

TEST(EngineEvent, IdIsTheUpperCaseRunIdAHyphenAndTheSequenceInDecimal) {
  struct Case {
    std::int64_t seq;
    const char* id;
  };
  const Case cases[] = {
      {0, "E621E1F8-C36C-495A-93FC-0C247A3E6E5F-0"},
      {10, "E621E1F8-C36C-495A-93FC-0C247A3E6E5F-10"},
      {12345, "E621E1F8-C36C-495A-93FC-0C247A3E6E5F-12345"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(event(c.seq, {Kind::AnswerDelta{"Hi"}}).id(), c.id) << c.seq;
  }
}

TEST(EngineEvent, EventsDifferingInAnyFieldAreNotEqual) {
  const EngineEvent base = event(3, {Kind::RepairApplied{"Dropped an empty argument."}});
  EngineEvent same = base;
  EXPECT_EQ(same, base);
  EXPECT_EQ(std::hash<EngineEvent>{}(same), std::hash<EngineEvent>{}(base));

  struct Case {
    const char* name;
    EngineEvent changed;
  };
  auto with = [&](auto change) {
    EngineEvent e = base;
    change(e);
    return e;
  };
  const Case cases[] = {
      {"only the time", with([](EngineEvent& e) { e.at += 1us; })},
      {"only the sequence", with([](EngineEvent& e) { e.seq = 4; })},
      {"only the run", with([](EngineEvent& e) { e.run = otherRunId; })},
      {"only the lane", with([](EngineEvent& e) { e.lane = Lane::binder; })},
      {"only the payload", with([](EngineEvent& e) { e.kind = {Kind::RepairApplied{"Dropped two arguments."}}; })},
      {"same text in another kind",
       with([](EngineEvent& e) { e.kind = {Kind::AnswerDelta{"Dropped an empty argument."}}; })},
  };
  for (const auto& c : cases) EXPECT_NE(c.changed, base) << c.name;
}

TEST(EngineEvent, KindsTellTheirCaseAndPayload) {
  const Kind step{Kind::StepStarted{2, "move_files", "Move 3 files to Archive.", RiskTier::reversibleWrite}};
  EXPECT_TRUE(step.is<Kind::StepStarted>());
  EXPECT_FALSE(step.is<Kind::StepFinished>());
  ASSERT_NE(step.as<Kind::StepStarted>(), nullptr);
  EXPECT_EQ(step.as<Kind::StepStarted>()->tool, "move_files");
  EXPECT_EQ(step.as<Kind::StepProgress>(), nullptr);
}

TEST(Lane, CasesInOrderCodeAsTheirNames) {
  const std::vector<std::string> names{"intake", "router", "discovery", "planner",  "checker",
                                       "gate",   "binder", "door",      "verifier", "composer"};
  const auto lanes = allCases<Lane>();
  ASSERT_EQ(lanes.size(), names.size());
  for (std::size_t i = 0; i < lanes.size(); ++i) {
    EXPECT_EQ(encodedText(lanes[i]), "\"" + names[i] + "\"");
    EXPECT_EQ(decodedFromText<Lane>("\"" + names[i] + "\""), lanes[i]);
  }
  EXPECT_THROW(decodedFromText<Lane>(R"("Intake")"), CodingError);
}

TEST(Phase, CasesInOrderCodeAsTheirNames) {
  const std::vector<std::string> names{"intake", "route", "discover", "plan",    "check",
                                       "gate",   "act",   "verify",   "compose", "done"};
  const auto phases = allCases<Phase>();
  ASSERT_EQ(phases.size(), names.size());
  for (std::size_t i = 0; i < phases.size(); ++i) {
    EXPECT_EQ(encodedText(phases[i]), "\"" + names[i] + "\"");
    EXPECT_EQ(decodedFromText<Phase>("\"" + names[i] + "\""), phases[i]);
  }
  EXPECT_THROW(decodedFromText<Phase>(R"("acting")"), CodingError);
}

TEST(Run, UnreadableAttachmentStartsFinishesUnableAndEnds) {
  const Date before = std::chrono::system_clock::now();
  ostrin::Run run = ostrin::Run::unreadableAttachment("summarise this");
  EXPECT_EQ(run.request, "summarise this");

  const auto first = run.events.next();
  const auto second = run.events.next();
  EXPECT_EQ(run.events.next(), std::nullopt);
  ASSERT_TRUE(first && second);

  EXPECT_EQ(first->run, run.id);
  EXPECT_EQ(first->seq, 0);
  EXPECT_EQ(first->lane, Lane::intake);
  EXPECT_EQ(first->kind, Kind{Kind::RunStarted{"summarise this"}});
  EXPECT_GE(first->at, before);

  EXPECT_EQ(second->run, run.id);
  EXPECT_EQ(second->seq, 1);
  EXPECT_EQ(second->lane, Lane::composer);
  EXPECT_GE(second->at, first->at);
  ASSERT_TRUE(second->kind.is<Kind::RunFinished>());
  const Receipt& receipt = second->kind.as<Kind::RunFinished>()->receipt;
  EXPECT_EQ(receipt, Receipt(Outcome::unable,
                             "This copy of Ostrin cannot read text handed to it from another app, so nothing was done.",
                             {}, false, std::set<UUID>{}, 0, 0, ModelUsage{0, 0}, 0, 0, {}, std::nullopt));
  EXPECT_FALSE(receipt.undoable);

  EXPECT_NE(ostrin::Run::unreadableAttachment("summarise this").id, run.id);
}

}  // namespace
}  // namespace ostrin
