#include "OstrinSpec/Runs/StageState.hpp"

#include "OstrinSpec/Runs/EngineEvent.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

#include <algorithm>
#include <iterator>

namespace ostrin {
namespace {

using Kind = EngineEvent::Kind;
using AgentState = StageState::Agent::State;

// The newest pulses kept; older ones give way.
constexpr std::size_t pulseLimit = 24;

StageState::Stage stageOf(Lane lane) {
  switch (lane) {
    case Lane::intake:
    case Lane::router:
    case Lane::discovery: return StageState::Stage::understand;
    case Lane::planner:
    case Lane::checker:
    case Lane::gate: return StageState::Stage::plan;
    case Lane::binder:
    case Lane::door: return StageState::Stage::act;
    case Lane::verifier:
    case Lane::composer: return StageState::Stage::verify;
  }
  return StageState::Stage::understand;
}

// One handler per kind of event, so that a new kind does not compile until
// the stage says what it makes of it.
struct Applying {
  StageState& stage;
  const EngineEvent& event;
  const std::map<std::string, std::string, std::less<>>& docks;

  void markLane(AgentState state) const { stage.setAgent(event.lane, state); }

  void operator()(const Kind::RunStarted&) const {
    stage.agents.clear();
    stage.pulses.clear();
    stage.tokensPerSecond = 0;
    stage.modelCallsInFlight = 0;
    stage.activity = StageState::Activity::thinking;
    markLane(AgentState::working);
  }
  void operator()(const Kind::PhaseEntered& entered) const {
    stage.finishOtherAgents(event.lane);
    markLane(AgentState::working);
    switch (entered.phase) {
      case Phase::act: stage.activity = StageState::Activity::acting; break;
      case Phase::gate:
      case Phase::done: break;
      case Phase::intake:
      case Phase::route:
      case Phase::discover:
      case Phase::plan:
      case Phase::check:
      case Phase::verify:
      case Phase::compose:
        // A run waiting on the person keeps waiting whatever else it moves on to.
        if (stage.activity != StageState::Activity::waiting) stage.activity = StageState::Activity::thinking;
        break;
    }
  }
  void operator()(const Kind::ModelCallStarted&) const {
    ++stage.modelCallsInFlight;
    markLane(AgentState::working);
  }
  void operator()(const Kind::ModelCallFinished& finished) const {
    stage.modelCallsInFlight = std::max<std::int64_t>(stage.modelCallsInFlight - 1, 0);
    if (finished.milliseconds > 0) {
      stage.tokensPerSecond =
          static_cast<double>(finished.outputTokens) / (static_cast<double>(finished.milliseconds) / 1000.0);
    }
  }
  void operator()(const Kind::ApprovalRequested&) const {
    stage.activity = StageState::Activity::waiting;
    markLane(AgentState::waiting);
  }
  void operator()(const Kind::ApprovalResolved& resolved) const {
    if (resolved.granted) {
      stage.activity = StageState::Activity::acting;
      markLane(AgentState::done);
    } else {
      stage.activity = StageState::Activity::thinking;
      markLane(AgentState::failed);
    }
  }
  void operator()(const Kind::StepStarted& started) const {
    stage.activity = StageState::Activity::acting;
    markLane(AgentState::working);
    const auto entry = docks.find(started.tool);
    const StageState::Dock dock =
        entry == docks.end() ? StageState::Dock::system : StageState::dockNamed(entry->second);
    if (stage.pulses.size() >= pulseLimit) {
      stage.pulses.erase(stage.pulses.begin(),
                         stage.pulses.begin() + static_cast<std::ptrdiff_t>(stage.pulses.size() - pulseLimit + 1));
    }
    stage.pulses.push_back(
        StageState::Pulse{event.run.text() + "-" + std::to_string(started.index) + "-" + std::to_string(event.seq),
                          event.lane, dock, event.at, false});
  }
  void operator()(const Kind::StepFinished& finished) const {
    if (!finished.ok) markLane(AgentState::failed);
  }
  void operator()(const Kind::DoorRefused&) const { markLane(AgentState::failed); }
  void operator()(const Kind::Egress&) const {
    if (!stage.pulses.empty()) stage.pulses.back().leavesDevice = true;
  }
  void operator()(const Kind::RunFinished& finished) const {
    stage.tokensPerSecond = 0;
    stage.modelCallsInFlight = 0;
    const bool failed = finished.receipt.outcome == Outcome::failed;
    for (auto& agent : stage.agents) {
      if (agent.state == AgentState::working || agent.state == AgentState::waiting) {
        agent.state = failed ? AgentState::failed : AgentState::done;
      }
    }
    stage.activity = failed ? StageState::Activity::failed : StageState::Activity::done;
  }
  void operator()(const Kind::Undone&) const {}

  // The lane is at work and nothing else changes.
  void operator()(const Kind::Decided&) const { markLane(AgentState::working); }
  void operator()(const Kind::Understood&) const { markLane(AgentState::working); }
  void operator()(const Kind::Discovered&) const { markLane(AgentState::working); }
  void operator()(const Kind::PlanProposed&) const { markLane(AgentState::working); }
  void operator()(const Kind::PlanRevised&) const { markLane(AgentState::working); }
  void operator()(const Kind::StepProgress&) const { markLane(AgentState::working); }
  void operator()(const Kind::StepSkipped&) const { markLane(AgentState::working); }
  void operator()(const Kind::RichResult&) const { markLane(AgentState::working); }
  void operator()(const Kind::RepairApplied&) const { markLane(AgentState::working); }
  void operator()(const Kind::Verified&) const { markLane(AgentState::working); }
  void operator()(const Kind::AnswerDelta&) const { markLane(AgentState::working); }
};

}  // namespace

void StageState::apply(const EngineEvent& event, const std::map<std::string, std::string, std::less<>>& docks) {
  std::visit(Applying{*this, event, docks}, event.kind.value);
}

void StageState::setAgent(Lane lane, Agent::State state) {
  const auto agent = std::find_if(agents.begin(), agents.end(), [&](const Agent& a) { return a.lane == lane; });
  if (agent != agents.end()) {
    agent->state = state;
  } else {
    agents.push_back(Agent{lane, stageOf(lane), state});
  }
}

void StageState::finishOtherAgents(Lane lane) {
  for (auto& agent : agents) {
    if (agent.lane != lane && agent.state == Agent::State::working) agent.state = Agent::State::done;
  }
}

StageState::Dock StageState::dockNamed(std::string_view name) {
  return fromString<Dock>(name).value_or(Dock::system);
}

}  // namespace ostrin

std::size_t std::hash<ostrin::StageState::Agent>::operator()(const ostrin::StageState::Agent& value) const noexcept {
  return ostrin::hashFields(value.lane, value.stage, value.state);
}

std::size_t std::hash<ostrin::StageState::Pulse>::operator()(const ostrin::StageState::Pulse& value) const noexcept {
  return ostrin::hashFields(value.id, value.lane, value.dock, value.startedAt, value.leavesDevice);
}

std::size_t std::hash<ostrin::StageState>::operator()(const ostrin::StageState& value) const noexcept {
  return ostrin::hashFields(value.activity, value.agents, value.pulses, value.tokensPerSecond,
                            value.modelCallsInFlight);
}
