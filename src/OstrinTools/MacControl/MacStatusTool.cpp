#include "OstrinTools/MacControl/MacStatusTool.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Health/VitalsProviding.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Catalog/Arguments.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"
#include "Platform/System/ContinuousClock.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ostrin::tools {
namespace {

const char* const noReadingsSentence =
    "This Mac's status cannot be read: no source of live readings is connected. Tell the user the reading could not "
    "be taken; do not estimate any number.";

std::int64_t statusBytes(std::uint64_t bytes) {
  constexpr auto most = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  return static_cast<std::int64_t>(std::min(bytes, most));
}

std::int64_t statusRate(double bytes) {
  if (!(bytes > 0)) return 0;
  if (bytes >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(bytes);
}

std::string statusRounded(double value) { return std::to_string(static_cast<long long>(std::round(value))); }

std::string pressureWord(VitalsSnapshot::Pressure pressure) { return std::string(toString(pressure)); }

std::string thermalWord(VitalsSnapshot::Thermal thermal) { return std::string(toString(thermal)); }

}  // namespace

MacStatusTool::MacStatusTool(ToolSpec spec, std::chrono::milliseconds pause) : spec_(std::move(spec)), pause_(pause) {}

MacStatusTool::~MacStatusTool() = default;

std::string MacStatusTool::powerWords(const VitalsSnapshot::Power& power) {
  if (!power.hasBattery || !power.charge) return "on wall power, no battery";
  const char* state = power.isCharging.value_or(false) ? "charging" : power.onAC ? "plugged in" : "on battery";
  return "battery " + percentText(*power.charge) + ", " + state;
}

std::string MacStatusTool::digest(const VitalsSnapshot& s) {
  std::vector<std::string> parts{
      "CPU " + percentText(s.cpu.total) + " busy",
      "memory " + byteCount(statusBytes(s.memory.usedBytes)) + " of " + byteCount(statusBytes(s.memory.totalBytes)) +
          " used, pressure " + pressureWord(s.memory.pressure),
      "disk " + byteCount(statusBytes(s.disk.availableBytes)) + " free of " + byteCount(statusBytes(s.disk.totalBytes)),
      powerWords(s.power),
      "heat " + thermalWord(s.thermal),
  };
  if (!s.topProcesses.empty()) {
    const auto busiest = std::max_element(
        s.topProcesses.begin(), s.topProcesses.end(),
        [](const auto& a, const auto& b) { return a.cpuPercent < b.cpuPercent; });
    if (busiest->cpuPercent >= 1) {
      parts.push_back("busiest app " + busiest->name + " at " + statusRounded(busiest->cpuPercent) + "% of one core");
    }
  }
  std::string text = "This Mac now: ";
  for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? "; " : "") + parts[i];
  return text + ".";
}

std::string MacStatusTool::detail(const VitalsSnapshot& s) {
  const std::int64_t kinds = s.cpu.performanceCores + s.cpu.efficiencyCores;
  std::string cores;
  if (kinds > 0) {
    cores = groupedDigits(kinds) + (kinds == 1 ? " core" : " cores") + " (" + std::to_string(s.cpu.performanceCores) +
            " performance, " + std::to_string(s.cpu.efficiencyCores) + " efficiency)";
  } else {
    const auto count = static_cast<std::int64_t>(s.cpu.perCore.size());
    cores = groupedDigits(count) + (count == 1 ? " core" : " cores");
  }
  std::vector<std::string> lines{
      "CPU: " + percentText(s.cpu.total) + " busy across " + cores,
      "Memory: " + byteCount(statusBytes(s.memory.usedBytes)) + " used of " +
          byteCount(statusBytes(s.memory.totalBytes)) + " (apps " + byteCount(statusBytes(s.memory.appBytes)) +
          ", wired " + byteCount(statusBytes(s.memory.wiredBytes)) + ", compressed " +
          byteCount(statusBytes(s.memory.compressedBytes)) + "); swap in use " +
          byteCount(statusBytes(s.memory.swapUsedBytes)) + "; pressure " + pressureWord(s.memory.pressure),
      "Disk: " + byteCount(statusBytes(s.disk.availableBytes)) + " free of " + byteCount(statusBytes(s.disk.totalBytes)),
      "Power: " + powerWords(s.power),
      "Heat: " + thermalWord(s.thermal),
  };
  if (s.gpu) lines.push_back("Graphics: " + percentText(*s.gpu) + " busy");
  lines.push_back("Network: " + byteCount(statusRate(s.network.bytesInPerSecond)) + " down and " +
                  byteCount(statusRate(s.network.bytesOutPerSecond)) + " up per second");
  lines.push_back("Running for: " + durationText(s.uptimeSeconds));
  if (!s.topProcesses.empty()) {
    std::string busiest = "Busiest apps: ";
    for (std::size_t i = 0; i < s.topProcesses.size() && i < 5; ++i) {
      const auto& process = s.topProcesses[i];
      busiest += (i ? "; " : "") + process.name + " " + statusRounded(process.cpuPercent) + "% of one core, " +
                 byteCount(statusBytes(process.memoryBytes));
    }
    lines.push_back(busiest);
  }
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
  return text;
}

std::vector<VitalsSample> MacStatusTool::history(VitalsProviding& vitals, const VitalsSnapshot& snapshot,
                                                 std::stop_token stop) const {
  std::vector<VitalsSample> samples;
  for (const auto& sample : vitals.recentSamples()) {
    if (sample.at <= snapshot.at) samples.push_back(sample);
  }
  if (samples.empty() || samples.back().at != snapshot.at) samples.push_back(VitalsSample::fromSnapshot(snapshot));
  while (samples.size() < 6 && !stop.stop_requested()) {
    platform::sleepUntil(platform::ContinuousClock::now() + pause_, stop);
    const VitalsSnapshot next = vitals.snapshot();
    if (next.at <= samples.back().at) break;
    samples.push_back(VitalsSample::fromSnapshot(next));
  }
  return samples;
}

std::vector<Change> MacStatusTool::plan(const ToolCall& call, const ToolContext& context, std::stop_token) {
  const Arguments arguments(call, spec_);
  if (!context.vitals) throw ToolFailure(ToolFailure::Kind::precondition, noReadingsSentence);
  return {};
}

ToolResult MacStatusTool::run(const ToolCall& call, const ToolContext& context, std::stop_token stop) {
  const Arguments arguments(call, spec_);
  if (!context.vitals) throw ToolFailure(ToolFailure::Kind::precondition, noReadingsSentence);
  const VitalsSnapshot snapshot = context.vitals->snapshot();
  ToolResult result;
  try {
    result.data = JSONValue::object({{"reading", encodedValue(snapshot)}});
  } catch (const std::exception&) {
    // A reading that cannot be written as JSON still gives its texts and card.
  }
  result.digest = digest(snapshot);
  result.detail = detail(snapshot);
  result.rich = RichResult{RichResult::Mac{MacReading{snapshot, history(*context.vitals, snapshot, stop)}}};
  return result;
}

}  // namespace ostrin::tools
