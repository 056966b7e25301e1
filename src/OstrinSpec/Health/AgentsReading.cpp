#include "OstrinSpec/Health/AgentsReading.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

#include <algorithm>

namespace ostrin {
namespace {

// The sum of a figure some processes lack, absent when none has it.
template <class Rows, class Figure>
std::optional<double> sumOfPresent(const Rows& rows, Figure figure) {
  std::optional<double> sum;
  for (const auto& row : rows) {
    if (const auto value = figure(row)) sum = sum.value_or(0) + *value;
  }
  return sum;
}

}  // namespace

double AgentSession::cpuPercent() const {
  double sum = 0;
  for (const auto& row : processes) sum += row.cpuPercent;
  return sum;
}

std::uint64_t AgentSession::memoryBytes() const {
  std::uint64_t sum = 0;
  for (const auto& row : processes) sum += row.memory.value_or(row.realMemory.value_or(0));
  return sum;
}

double AgentSession::cpuSeconds() const {
  double sum = 0;
  for (const auto& row : processes) sum += row.cpuSeconds.value_or(0);
  return sum;
}

std::optional<double> AgentSession::watts() const {
  return sumOfPresent(processes, [](const ProcessRow& row) { return row.watts; });
}

std::optional<double> AgentSession::energyImpact() const {
  return sumOfPresent(processes, [](const ProcessRow& row) { return row.energyImpact; });
}

double AgentSession::diskPerSecond() const {
  double sum = 0;
  for (const auto& row : processes) sum += row.diskReadPerSecond.value_or(0) + row.diskWrittenPerSecond.value_or(0);
  return sum;
}

std::optional<double> AgentSession::networkPerSecond() const {
  const bool any = std::any_of(processes.begin(), processes.end(),
                               [](const ProcessRow& row) { return row.networkInPerSecond.has_value(); });
  if (!any) return std::nullopt;
  double sum = 0;
  for (const auto& row : processes) sum += row.networkInPerSecond.value_or(0) + row.networkOutPerSecond.value_or(0);
  return sum;
}

std::int64_t RunningAgent::processCount() const {
  std::int64_t count = 0;
  for (const auto& session : sessions) count += static_cast<std::int64_t>(session.processes.size());
  return count;
}

double RunningAgent::cpuPercent() const {
  double sum = 0;
  for (const auto& session : sessions) sum += session.cpuPercent();
  return sum;
}

std::uint64_t RunningAgent::memoryBytes() const {
  std::uint64_t sum = 0;
  for (const auto& session : sessions) sum += session.memoryBytes();
  return sum;
}

std::optional<double> RunningAgent::watts() const {
  return sumOfPresent(sessions, [](const AgentSession& session) { return session.watts(); });
}

std::optional<double> RunningAgent::energyImpact() const {
  return sumOfPresent(sessions, [](const AgentSession& session) { return session.energyImpact(); });
}

std::optional<Date> RunningAgent::started() const {
  std::optional<Date> earliest;
  for (const auto& session : sessions) {
    if (session.root.started && (!earliest || *session.root.started < *earliest)) earliest = session.root.started;
  }
  return earliest;
}

std::string_view title(AgentLoad load) {
  switch (load) {
    case AgentLoad::none: return "None";
    case AgentLoad::light: return "Light";
    case AgentLoad::moderate: return "Moderate";
    case AgentLoad::heavy: return "Heavy";
  }
  return "";
}

AgentLoad agentLoadFromShares(double processorShare, double memoryShare) {
  if (processorShare >= 0.33 || memoryShare >= 0.33) return AgentLoad::heavy;
  if (processorShare >= 0.1 || memoryShare >= 0.1) return AgentLoad::moderate;
  return AgentLoad::light;
}

AgentsReading AgentsReading::make(std::vector<RunningAgent> agents, double processorShare, std::uint64_t memory,
                                  double memoryShare, std::optional<double> watts) {
  AgentsReading reading;
  reading.load = agents.empty() ? AgentLoad::none : agentLoadFromShares(processorShare, memoryShare);
  reading.agents = std::move(agents);
  reading.processorShare = processorShare;
  reading.memory = memory;
  reading.memoryShare = memoryShare;
  reading.watts = watts;
  return reading;
}

std::int64_t AgentsReading::sessionCount() const {
  std::int64_t count = 0;
  for (const auto& agent : agents) count += static_cast<std::int64_t>(agent.sessions.size());
  return count;
}

void encode(Encoder& encoder, const AgentSession& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("root", value.root);
    o.field("processes", value.processes);
  });
}

void decode(const Decoder& decoder, AgentSession& value) {
  const auto o = decoder.object();
  value.root = o.get<ProcessRow>("root");
  value.processes = o.get<std::vector<ProcessRow>>("processes");
}

void encode(Encoder& encoder, const RunningAgent& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("id", value.id);
    o.field("name", value.name);
    o.field("about", value.about);
    o.field("appPath", value.appPath);
    o.field("sessions", value.sessions);
  });
}

void decode(const Decoder& decoder, RunningAgent& value) {
  const auto o = decoder.object();
  value.id = o.get<std::string>("id");
  value.name = o.get<std::string>("name");
  value.about = o.get<std::string>("about");
  value.appPath = o.get<std::optional<std::string>>("appPath");
  value.sessions = o.get<std::vector<AgentSession>>("sessions");
}

void encode(Encoder& encoder, const AgentsReading& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("agents", value.agents);
    o.field("processorShare", value.processorShare);
    o.field("memory", value.memory);
    o.field("memoryShare", value.memoryShare);
    o.field("watts", value.watts);
    o.field("load", value.load);
  });
}

void decode(const Decoder& decoder, AgentsReading& value) {
  const auto o = decoder.object();
  value.agents = o.get<std::vector<RunningAgent>>("agents");
  value.processorShare = o.get<double>("processorShare");
  value.memory = o.get<std::uint64_t>("memory");
  value.memoryShare = o.get<double>("memoryShare");
  value.watts = o.get<std::optional<double>>("watts");
  value.load = o.get<AgentLoad>("load");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::AgentSession>::operator()(const ostrin::AgentSession& value) const noexcept {
  return ostrin::hashFields(value.root, value.processes);
}

std::size_t std::hash<ostrin::RunningAgent>::operator()(const ostrin::RunningAgent& value) const noexcept {
  return ostrin::hashFields(value.id, value.name, value.about, value.appPath, value.sessions);
}

std::size_t std::hash<ostrin::AgentsReading>::operator()(const ostrin::AgentsReading& value) const noexcept {
  return ostrin::hashFields(value.agents, value.processorShare, value.memory, value.memoryShare, value.watts,
                            ostrin::toString(value.load));
}
