#pragma once
// The live picture of one run for the stage view: what the run as a whole is
// doing, which lanes have been busy and how each fared, the trail of tool
// steps started, and the model's last speed and calls under way. Derived only
// from the run's events, applied once each in sequence order.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Runs/Lane.hpp"
#include "OstrinSpec/Coding/RawValues.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {

struct EngineEvent;

struct StageState {
  enum class Activity { idle, thinking, acting, waiting, done, failed };
  // The column an agent stands in, ordered left to right.
  enum class Stage { understand = 0, plan = 1, act = 2, verify = 3 };
  // Where a step's pulse lands.
  enum class Dock { files, apps, web, system };

  // The agent of one lane; a lane has at most one.
  struct Agent {
    enum class State { working, waiting, done, failed };

    Lane lane = Lane::intake;
    // Fixed by the lane when the agent is added.
    Stage stage = Stage::understand;
    State state = State::working;

    bool operator==(const Agent&) const = default;
  };

  // One tool step started.
  struct Pulse {
    // "<run id in upper case>-<step index>-<sequence number of the event>".
    std::string id;
    Lane lane = Lane::intake;
    Dock dock = Dock::system;
    Date startedAt;
    // Whether a network request was recorded while this was the newest pulse.
    bool leavesDevice = false;

    bool operator==(const Pulse&) const = default;
  };

  Activity activity = Activity::idle;
  // One per lane that has been active, in the order lanes first appeared.
  std::vector<Agent> agents;
  // Oldest first.
  std::vector<Pulse> pulses;
  // Of the last model call that finished with a duration; 0 when none.
  double tokensPerSecond = 0;
  // Never below 0.
  std::int64_t modelCallsInFlight = 0;

  // Where every run's stage starts.
  static StageState idle() { return {}; }

  // Folds one event of the run into the stage. docks maps tool names to dock
  // names; a tool it lacks, or a name that is no dock, lands at system.
  void apply(const EngineEvent& event, const std::map<std::string, std::string, std::less<>>& docks);
  // Sets the state of the lane's agent, appending one with the lane's stage
  // when the lane has none yet.
  void setAgent(Lane lane, Agent::State state);
  // Every working agent of another lane is done; the rest stay as they are.
  void finishOtherAgents(Lane lane);

  // "files", "apps" and "web" give their dock; anything else gives system.
  static Dock dockNamed(std::string_view name);

  bool operator==(const StageState&) const = default;
};

template <>
struct RawValues<StageState::Activity> {
  static constexpr std::array<std::string_view, 6> texts{"idle", "thinking", "acting", "waiting", "done", "failed"};
};
template <>
struct RawValues<StageState::Agent::State> {
  static constexpr std::array<std::string_view, 4> texts{"working", "waiting", "done", "failed"};
};
template <>
struct RawValues<StageState::Dock> {
  static constexpr std::array<std::string_view, 4> texts{"files", "apps", "web", "system"};
};

constexpr int rawValue(StageState::Stage stage) {
  return static_cast<int>(stage);
}

// None for an integer outside 0 to 3.
constexpr std::optional<StageState::Stage> stageFromRawValue(std::int64_t value) {
  if (value < 0 || value > 3) return std::nullopt;
  return static_cast<StageState::Stage>(value);
}

}  // namespace ostrin

template <>
struct std::hash<ostrin::StageState::Agent> {
  std::size_t operator()(const ostrin::StageState::Agent& value) const noexcept;
};
template <>
struct std::hash<ostrin::StageState::Pulse> {
  std::size_t operator()(const ostrin::StageState::Pulse& value) const noexcept;
};
template <>
struct std::hash<ostrin::StageState> {
  std::size_t operator()(const ostrin::StageState& value) const noexcept;
};
