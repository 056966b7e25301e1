#include "OstrinSpec/Runs/EngineEvent.hpp"
#include "OstrinSpec/Runs/StageState.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace ostrin {
namespace {

using namespace std::chrono_literals;
using Kind = EngineEvent::Kind;
using Activity = StageState::Activity;
using Stage = StageState::Stage;
using Dock = StageState::Dock;
using Agent = StageState::Agent;
using AgentState = StageState::Agent::State;
using Docks = std::map<std::string, std::string, std::less<>>;

const UUID stageRunId = *UUID::fromString("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
const std::string stageRunText = "E621E1F8-C36C-495A-93FC-0C247A3E6E5F";
const Date runStart = std::chrono::sys_days{std::chrono::year{2026} / 3 / 2} + 9h;

}  // namespace

// Failures show the stage in words rather than as bytes.
void PrintTo(const StageState& stage, std::ostream* out);
void PrintTo(const StageState& stage, std::ostream* out) {
  *out << toString(stage.activity) << ", agents [";
  for (const auto& agent : stage.agents) {
    *out << " " << toString(agent.lane) << ":" << rawValue(agent.stage) << ":" << toString(agent.state);
  }
  *out << " ], pulses [";
  for (const auto& pulse : stage.pulses) *out << " " << pulse.id << (pulse.leavesDevice ? "!" : "");
  *out << " ], " << stage.tokensPerSecond << " tokens/s, " << stage.modelCallsInFlight << " in flight";
}

namespace {

Date timeOf(std::int64_t seq) {
  return runStart + std::chrono::seconds(seq);
}

// The events of one run, numbered from 0 and a second apart.
struct Script {
  std::vector<EngineEvent> events;

  Script& then(Lane lane, Kind kind) {
    const auto seq = static_cast<std::int64_t>(events.size());
    events.push_back(EngineEvent{stageRunId, seq, timeOf(seq), lane, std::move(kind)});
    return *this;
  }
  StageState played(const Docks& docks = {}) const {
    StageState stage = StageState::idle();
    for (const auto& event : events) stage.apply(event, docks);
    return stage;
  }
};

Script started() {
  return Script().then(Lane::intake, {Kind::RunStarted{"tidy my downloads"}});
}

Receipt receiptWith(Outcome outcome) {
  return Receipt(outcome, "", {}, false, std::nullopt, 0, 0, {}, 0, 0, {}, std::nullopt);
}

Kind stepStarted(std::int64_t index, const char* tool = "find_files") {
  return {Kind::StepStarted{index, tool, "Find the files.", RiskTier::read}};
}

StageState stageOf(Activity activity, std::vector<Agent> agents, double tokensPerSecond = 0,
                   std::int64_t modelCallsInFlight = 0) {
  StageState stage;
  stage.activity = activity;
  stage.agents = std::move(agents);
  stage.tokensPerSecond = tokensPerSecond;
  stage.modelCallsInFlight = modelCallsInFlight;
  return stage;
}

const Agent intakeWorking{Lane::intake, Stage::understand, AgentState::working};
const Agent intakeDone{Lane::intake, Stage::understand, AgentState::done};

TEST(StageState, IdleHasNothingGoingOn) {
  const StageState idle = StageState::idle();
  EXPECT_EQ(idle.activity, Activity::idle);
  EXPECT_TRUE(idle.agents.empty());
  EXPECT_TRUE(idle.pulses.empty());
  EXPECT_EQ(idle.tokensPerSecond, 0);
  EXPECT_EQ(idle.modelCallsInFlight, 0);
}

TEST(StageState, RunsOfEventsGiveTheirStages) {
  struct Case {
    const char* name;
    Script script;
    StageState expected;
  };
  const Case cases[] = {
      {"a run starts thinking with its first lane at work", started(), stageOf(Activity::thinking, {intakeWorking})},
      {"entering a phase finishes the other working lanes",
       started().then(Lane::planner, {Kind::PhaseEntered{Phase::plan}}),
       stageOf(Activity::thinking, {intakeDone, {Lane::planner, Stage::plan, AgentState::working}})},
      {"acting starts with the act phase", started().then(Lane::binder, {Kind::PhaseEntered{Phase::act}}),
       stageOf(Activity::acting, {intakeDone, {Lane::binder, Stage::act, AgentState::working}})},
      {"the gate and done phases leave the activity",
       started()
           .then(Lane::binder, {Kind::PhaseEntered{Phase::act}})
           .then(Lane::gate, {Kind::PhaseEntered{Phase::gate}})
           .then(Lane::composer, {Kind::PhaseEntered{Phase::done}}),
       stageOf(Activity::acting, {intakeDone,
                                  {Lane::binder, Stage::act, AgentState::done},
                                  {Lane::gate, Stage::plan, AgentState::done},
                                  {Lane::composer, Stage::verify, AgentState::working}})},
      {"a waiting run keeps waiting through a later phase",
       started()
           .then(Lane::gate, {Kind::ApprovalRequested{}})
           .then(Lane::verifier, {Kind::PhaseEntered{Phase::verify}}),
       stageOf(Activity::waiting, {intakeDone,
                                   {Lane::gate, Stage::plan, AgentState::waiting},
                                   {Lane::verifier, Stage::verify, AgentState::working}})},
      {"but the act phase ends the wait",
       started().then(Lane::gate, {Kind::ApprovalRequested{}}).then(Lane::binder, {Kind::PhaseEntered{Phase::act}}),
       stageOf(Activity::acting, {intakeDone,
                                  {Lane::gate, Stage::plan, AgentState::waiting},
                                  {Lane::binder, Stage::act, AgentState::working}})},
      {"a granted approval acts and finishes its lane",
       started().then(Lane::gate, {Kind::ApprovalRequested{}}).then(Lane::gate, {Kind::ApprovalResolved{stageRunId, true}}),
       stageOf(Activity::acting, {intakeWorking, {Lane::gate, Stage::plan, AgentState::done}})},
      {"a refused approval thinks again and fails its lane",
       started().then(Lane::gate, {Kind::ApprovalRequested{}}).then(Lane::gate, {Kind::ApprovalResolved{stageRunId, false}}),
       stageOf(Activity::thinking, {intakeWorking, {Lane::gate, Stage::plan, AgentState::failed}})},
      {"a finished model call sets the speed and lowers the calls under way",
       started()
           .then(Lane::planner, {Kind::ModelCallStarted{"plan", 900}})
           .then(Lane::planner, {Kind::ModelCallStarted{"check", 300}})
           .then(Lane::planner, {Kind::ModelCallFinished{"plan", 120, 1500}}),
       stageOf(Activity::thinking, {intakeWorking, {Lane::planner, Stage::plan, AgentState::working}}, 80, 1)},
      {"a call without a duration keeps the last speed, and calls never go below zero",
       started()
           .then(Lane::planner, {Kind::ModelCallStarted{"plan", 900}})
           .then(Lane::planner, {Kind::ModelCallFinished{"plan", 120, 1500}})
           .then(Lane::planner, {Kind::ModelCallFinished{"plan", 50, 0}})
           .then(Lane::planner, {Kind::ModelCallFinished{"plan", 50, 0}}),
       stageOf(Activity::thinking, {intakeWorking, {Lane::planner, Stage::plan, AgentState::working}}, 80, 0)},
      {"a failed step fails its lane",
       started().then(Lane::binder, {Kind::StepFinished{0, false, "No such folder.", {}, 12}}),
       stageOf(Activity::thinking, {intakeWorking, {Lane::binder, Stage::act, AgentState::failed}})},
      {"a successful step changes nothing",
       started().then(Lane::binder, {Kind::StepFinished{0, true, "Moved 3 files.", {}, 12}}),
       stageOf(Activity::thinking, {intakeWorking})},
      {"a refusal at the door fails the door",
       started().then(Lane::door, {Kind::DoorRefused{"outsideScope", "/etc/hosts"}}),
       stageOf(Activity::thinking, {intakeWorking, {Lane::door, Stage::act, AgentState::failed}})},
      {"a lane that failed works again when it speaks",
       started()
           .then(Lane::door, {Kind::DoorRefused{"outsideScope", "/etc/hosts"}})
           .then(Lane::door, {Kind::RepairApplied{"Kept to the home folder."}}),
       stageOf(Activity::thinking, {intakeWorking, {Lane::door, Stage::act, AgentState::working}})},
      // The end of a run settles the lanes without putting its own lane to work.
      {"a cancelled run ends done, keeping failed lanes failed",
       started()
           .then(Lane::planner, {Kind::ModelCallStarted{"plan", 900}})
           .then(Lane::planner, {Kind::ModelCallFinished{"plan", 120, 1500}})
           .then(Lane::door, {Kind::DoorRefused{"outsideScope", "/etc/hosts"}})
           .then(Lane::gate, {Kind::ApprovalRequested{}})
           .then(Lane::composer, {Kind::RunFinished{receiptWith(Outcome::cancelled)}}),
       stageOf(Activity::done, {{Lane::intake, Stage::understand, AgentState::done},
                                {Lane::planner, Stage::plan, AgentState::done},
                                {Lane::door, Stage::act, AgentState::failed},
                                {Lane::gate, Stage::plan, AgentState::done}})},
      {"a failed run ends failed with every working and waiting lane",
       started()
           .then(Lane::planner, {Kind::ModelCallStarted{"plan", 900}})
           .then(Lane::planner, {Kind::PhaseEntered{Phase::plan}})
           .then(Lane::gate, {Kind::ApprovalRequested{}})
           .then(Lane::composer, {Kind::RunFinished{receiptWith(Outcome::failed)}}),
       stageOf(Activity::failed, {intakeDone,
                                  {Lane::planner, Stage::plan, AgentState::failed},
                                  {Lane::gate, Stage::plan, AgentState::failed}})},
      {"undone after the end changes nothing",
       started()
           .then(Lane::composer, {Kind::RunFinished{receiptWith(Outcome::completed)}})
           .then(Lane::composer, {Kind::Undone{}}),
       stageOf(Activity::done, {intakeDone})},
      {"a later start clears agents, pulses, speed and calls",
       started()
           .then(Lane::planner, {Kind::ModelCallStarted{"plan", 900}})
           .then(Lane::planner, {Kind::ModelCallFinished{"plan", 120, 1500}})
           .then(Lane::planner, {Kind::ModelCallStarted{"plan", 900}})
           .then(Lane::binder, stepStarted(0))
           .then(Lane::router, {Kind::RunStarted{"again"}}),
       stageOf(Activity::thinking, {{Lane::router, Stage::understand, AgentState::working}})},
  };
  for (const auto& c : cases) EXPECT_EQ(c.script.played(), c.expected) << c.name;
}

TEST(StageState, EveryOtherKindPutsItsLaneToWork) {
  const Kind kinds[] = {
      {Kind::Decided{}},
      {Kind::Understood{{Chip{"Folder", "Downloads"}}}},
      {Kind::Discovered{3, {"a.pdf"}}},
      {Kind::PlanProposed{"Move them.", {}}},
      {Kind::PlanRevised{{}, "Fewer steps."}},
      {Kind::StepProgress{0, 1, 3}},
      {Kind::StepSkipped{1, "Nobody was there to ask."}},
      {Kind::RichResult{0, RichResult{RichResult::Files{}}}},
      {Kind::RepairApplied{"Dropped an empty argument."}},
      {Kind::Verified{"moved", false}},
      {Kind::AnswerDelta{"Done"}},
  };
  for (const auto& kind : kinds) {
    // From waiting, so that a kind that wrongly set the activity would show.
    const StageState stage = started().then(Lane::gate, {Kind::ApprovalRequested{}}).then(Lane::checker, kind).played();
    EXPECT_EQ(stage, stageOf(Activity::waiting, {intakeWorking,
                                                 {Lane::gate, Stage::plan, AgentState::waiting},
                                                 {Lane::checker, Stage::plan, AgentState::working}}))
        << "kind " << kind.value.index();
  }
}

TEST(StageState, AStartedStepActsAndLeavesAPulse) {
  Script script = started();
  while (script.events.size() < 17) script.then(Lane::planner, {Kind::AnswerDelta{"."}});
  script.then(Lane::binder, stepStarted(3, "move_files"));
  const StageState stage = script.played();
  EXPECT_EQ(stage.activity, Activity::acting);
  EXPECT_EQ(stage.agents.back(), (Agent{Lane::binder, Stage::act, AgentState::working}));
  ASSERT_EQ(stage.pulses.size(), 1U);
  EXPECT_EQ(stage.pulses[0], (StageState::Pulse{stageRunText + "-3-17", Lane::binder, Dock::system, timeOf(17), false}));
}

TEST(StageState, APulseLandsAtTheDockItsToolIsMappedTo) {
  const Docks docks{{"search_web", "web"},    {"move_files", "files"}, {"open_app", "apps"},
                    {"set_volume", "system"}, {"upload", "cloud"},     {"shout", "Web"}};
  struct Case {
    const char* tool;
    Dock dock;
  };
  const Case cases[] = {
      {"search_web", Dock::web},    {"move_files", Dock::files}, {"open_app", Dock::apps},
      {"set_volume", Dock::system}, {"upload", Dock::system},    {"shout", Dock::system},
      {"not_mapped", Dock::system},
  };
  for (const auto& c : cases) {
    const StageState stage = started().then(Lane::binder, stepStarted(0, c.tool)).played(docks);
    ASSERT_EQ(stage.pulses.size(), 1U) << c.tool;
    EXPECT_EQ(stage.pulses[0].dock, c.dock) << c.tool;
  }
}

TEST(StageState, OnlyTheNewest24PulsesStay) {
  Script script = started();
  for (std::int64_t index = 0; index < 25; ++index) script.then(Lane::binder, stepStarted(index));
  const StageState stage = script.played();
  ASSERT_EQ(stage.pulses.size(), 24U);
  EXPECT_EQ(stage.pulses.front().id, stageRunText + "-1-2");
  EXPECT_EQ(stage.pulses.back().id, stageRunText + "-24-25");
}

TEST(StageState, EgressMarksOnlyTheNewestPulse) {
  const Kind egress{Kind::Egress{}};
  EXPECT_EQ(started().then(Lane::door, egress).played(), started().played());

  const StageState stage = started()
                               .then(Lane::binder, stepStarted(0))
                               .then(Lane::binder, stepStarted(1, "search_web"))
                               .then(Lane::door, egress)
                               .played();
  ASSERT_EQ(stage.pulses.size(), 2U);
  EXPECT_FALSE(stage.pulses[0].leavesDevice);
  EXPECT_TRUE(stage.pulses[1].leavesDevice);
  // Egress marks, and does not put the door to work.
  EXPECT_EQ(stage.agents.back().lane, Lane::binder);
}

TEST(StageState, EachLaneStandsInItsStage) {
  const std::pair<Lane, Stage> lanes[] = {
      {Lane::intake, Stage::understand}, {Lane::router, Stage::understand}, {Lane::discovery, Stage::understand},
      {Lane::planner, Stage::plan},      {Lane::checker, Stage::plan},      {Lane::gate, Stage::plan},
      {Lane::binder, Stage::act},        {Lane::door, Stage::act},          {Lane::verifier, Stage::verify},
      {Lane::composer, Stage::verify},
  };
  for (const auto& [lane, stageOfLane] : lanes) {
    StageState stage;
    stage.setAgent(lane, AgentState::waiting);
    EXPECT_EQ(stage.agents, (std::vector<Agent>{{lane, stageOfLane, AgentState::waiting}})) << toString(lane);
  }
}

TEST(StageState, SettingAnAgentKeepsItsPlaceAndStage) {
  StageState stage;
  stage.agents = {{Lane::door, Stage::verify, AgentState::working},
                  {Lane::intake, Stage::understand, AgentState::done}};
  stage.setAgent(Lane::door, AgentState::failed);
  stage.setAgent(Lane::router, AgentState::working);
  EXPECT_EQ(stage.agents, (std::vector<Agent>{{Lane::door, Stage::verify, AgentState::failed},
                                              {Lane::intake, Stage::understand, AgentState::done},
                                              {Lane::router, Stage::understand, AgentState::working}}));
}

TEST(StageState, FinishingOtherAgentsTouchesOnlyWorkingAgentsOfOtherLanes) {
  StageState stage;
  stage.agents = {{Lane::intake, Stage::understand, AgentState::working},
                  {Lane::router, Stage::understand, AgentState::waiting},
                  {Lane::planner, Stage::plan, AgentState::failed},
                  {Lane::gate, Stage::plan, AgentState::done},
                  {Lane::binder, Stage::act, AgentState::working}};
  stage.finishOtherAgents(Lane::binder);
  EXPECT_EQ(stage.agents, (std::vector<Agent>{{Lane::intake, Stage::understand, AgentState::done},
                                              {Lane::router, Stage::understand, AgentState::waiting},
                                              {Lane::planner, Stage::plan, AgentState::failed},
                                              {Lane::gate, Stage::plan, AgentState::done},
                                              {Lane::binder, Stage::act, AgentState::working}}));
}

TEST(StageState, DocksAreNamedByTheirTextsAndAnythingElseIsTheSystem) {
  struct Case {
    const char* name;
    Dock dock;
  };
  const Case cases[] = {{"files", Dock::files},   {"apps", Dock::apps}, {"web", Dock::web},
                        {"system", Dock::system}, {"", Dock::system},   {"Files", Dock::system},
                        {"cloud", Dock::system}};
  for (const auto& c : cases) EXPECT_EQ(StageState::dockNamed(c.name), c.dock) << c.name;
  EXPECT_EQ(allCases<Dock>(), (std::array<Dock, 4>{Dock::files, Dock::apps, Dock::web, Dock::system}));
}

TEST(StageState, RawValuesGoBothWaysAndUnknownOnesGiveNone) {
  const std::pair<Activity, const char*> activities[] = {{Activity::idle, "idle"},     {Activity::thinking, "thinking"},
                                                         {Activity::acting, "acting"}, {Activity::waiting, "waiting"},
                                                         {Activity::done, "done"},     {Activity::failed, "failed"}};
  for (const auto& [activity, text] : activities) {
    EXPECT_EQ(toString(activity), text);
    EXPECT_EQ(fromString<Activity>(text), activity);
  }
  const std::pair<AgentState, const char*> states[] = {{AgentState::working, "working"},
                                                       {AgentState::waiting, "waiting"},
                                                       {AgentState::done, "done"},
                                                       {AgentState::failed, "failed"}};
  for (const auto& [state, text] : states) {
    EXPECT_EQ(toString(state), text);
    EXPECT_EQ(fromString<AgentState>(text), state);
  }
  for (const Dock dock : allCases<Dock>()) EXPECT_EQ(fromString<Dock>(toString(dock)), dock);
  EXPECT_EQ(fromString<Activity>("Idle"), std::nullopt);
  EXPECT_EQ(fromString<AgentState>("acting"), std::nullopt);
  EXPECT_EQ(fromString<Dock>("cloud"), std::nullopt);

  const std::pair<std::int64_t, std::optional<Stage>> stages[] = {{-1, std::nullopt}, {0, Stage::understand},
                                                                  {1, Stage::plan},   {2, Stage::act},
                                                                  {3, Stage::verify}, {4, std::nullopt}};
  for (const auto& [raw, stage] : stages) {
    EXPECT_EQ(stageFromRawValue(raw), stage) << raw;
    if (stage) {
      EXPECT_EQ(rawValue(*stage), raw);
    }
  }
  EXPECT_LT(Stage::understand, Stage::plan);
  EXPECT_LT(Stage::plan, Stage::act);
  EXPECT_LT(Stage::act, Stage::verify);
}

TEST(StageState, StagesCompareAndHashByEveryField) {
  const StageState base = started().then(Lane::binder, stepStarted(0)).played();
  EXPECT_EQ(std::hash<StageState>{}(base),
            std::hash<StageState>{}(started().then(Lane::binder, stepStarted(0)).played()));
  StageState marked = base;
  marked.pulses.back().leavesDevice = true;
  EXPECT_NE(marked, base);
  StageState faster = base;
  faster.tokensPerSecond = 1;
  EXPECT_NE(faster, base);
}

}  // namespace
}  // namespace ostrin
