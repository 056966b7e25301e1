#pragma once
// The AI agent programs found running in one activity sample: each agent
// with its sessions (a root process and the processes under it), what they
// cost together as shares of the whole computer, and one word for that
// cost. The sums are worked out from the rows whenever asked, never stored.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Coding/RawValues.hpp"
#include "OstrinSpec/Health/ProcessRow.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {

// One running instance of an agent program; identified by its root's pid.
struct AgentSession {
  ProcessRow root;
  // The root's row first, then the processes under it, without those of
  // another agent's session running under it.
  std::vector<ProcessRow> processes;

  // Percent of one core.
  double cpuPercent() const;
  // Each process's memory, else its resident memory, else nothing.
  std::uint64_t memoryBytes() const;
  double cpuSeconds() const;
  // Absent when no process has a figure.
  std::optional<double> watts() const;
  std::optional<double> energyImpact() const;
  // Read and written together; 0 without figures.
  double diskPerSecond() const;
  // Absent when no process has network figures.
  std::optional<double> networkPerSecond() const;

  bool operator==(const AgentSession&) const = default;
};

// One known agent program found running; identified by id.
struct RunningAgent {
  std::string id;
  std::string name;
  std::string about;
  // Its app bundle, when it has one.
  std::optional<std::string> appPath;
  std::vector<AgentSession> sessions;

  std::int64_t processCount() const;
  double cpuPercent() const;
  std::uint64_t memoryBytes() const;
  std::optional<double> watts() const;
  std::optional<double> energyImpact() const;
  // The earliest start among its sessions' roots.
  std::optional<Date> started() const;

  bool operator==(const RunningAgent&) const = default;
};

// What the agents cost the computer.
enum class AgentLoad { none, light, moderate, heavy };

template <>
struct RawValues<AgentLoad> {
  static constexpr std::array<std::string_view, 4> texts{"none", "light", "moderate", "heavy"};
};

// "None", "Light", "Moderate", "Heavy".
std::string_view title(AgentLoad load);
// Heavy from a share of 0.33, moderate from 0.1, else light; never none.
AgentLoad agentLoadFromShares(double processorShare, double memoryShare);

struct AgentsReading {
  // In the order the agent finder gives.
  std::vector<RunningAgent> agents;
  // Of the whole processor, 0 to 1.
  double processorShare = 0;
  std::uint64_t memory = 0;
  // Of physical memory; 0 when that is unknown.
  double memoryShare = 0;
  std::optional<double> watts;
  AgentLoad load = AgentLoad::none;

  // Works out the load: none without agents, else from the two shares.
  static AgentsReading make(std::vector<RunningAgent> agents, double processorShare, std::uint64_t memory,
                            double memoryShare, std::optional<double> watts);

  std::int64_t sessionCount() const;

  bool operator==(const AgentsReading&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const AgentSession& value);
void decode(const Decoder& decoder, AgentSession& value);
void encode(Encoder& encoder, const RunningAgent& value);
void decode(const Decoder& decoder, RunningAgent& value);
// The load is read as it was written, not worked out again.
void encode(Encoder& encoder, const AgentsReading& value);
void decode(const Decoder& decoder, AgentsReading& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::AgentSession> {
  std::size_t operator()(const ostrin::AgentSession& value) const noexcept;
};
template <>
struct std::hash<ostrin::RunningAgent> {
  std::size_t operator()(const ostrin::RunningAgent& value) const noexcept;
};
template <>
struct std::hash<ostrin::AgentsReading> {
  std::size_t operator()(const ostrin::AgentsReading& value) const noexcept;
};
