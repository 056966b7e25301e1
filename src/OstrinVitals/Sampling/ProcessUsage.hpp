#pragma once
// What processes did between two sweeps: each process's processor share,
// memory and disk rates, the busiest and heaviest of them by name, and the
// apps in use, their processes added up under one name. Pure: the names come
// from a look-up the caller hands in.

#include "OstrinSpec/Health/VitalsSnapshot.hpp"
#include "Platform/Readings/ProcessCounters.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ostrin::vitals {

struct ProcessUsage {
  std::int32_t pid = 0;
  // The kernel's start time; 0 when unknown.
  std::uint64_t started = 0;
  // Percent of one core.
  double cpuPercent = 0;
  std::uint64_t memoryBytes = 0;
  bool memoryIsResident = true;
  // Linux keeps no energy figure per process.
  std::optional<double> energyWatts;
  std::optional<double> diskReadPerSecond;
  std::optional<double> diskWrittenPerSecond;

  bool operator==(const ProcessUsage&) const = default;
};

using CounterTable = std::map<std::int32_t, platform::ProcessCounters>;

// The usage of one process between its earlier counters and now. Without an
// earlier reading of the same process (same pid and start time), or without
// time between them, its processor share is 0 and its rates absent; a
// counter that went down gives 0 and an absent rate.
ProcessUsage usageBetween(const platform::ProcessCounters& current, const CounterTable& previous, double seconds);
std::vector<ProcessUsage> usages(const CounterTable& current, const CounterTable& previous, double seconds);

// The form in which app names are grouped and ordered: canonically composed,
// so that equivalent spellings of a name are one app, and byte order of the
// composed form is the order of its Unicode scalar values, the same in every
// locale.
std::string appNameKey(const std::string& name);

// A process's name and whether it belongs to an app; no name leaves it out.
using ProcessNaming = std::function<std::pair<std::optional<std::string>, bool>(const ProcessUsage&)>;

// The apps that stand out: usages with the same name are added up under the
// first spelling met, the one started first stands for them; then the
// `count` highest by processor, memory, energy and disk each, together,
// busiest first, equal shares by name.
std::vector<VitalsSnapshot::AppUsage> groupIntoApps(const std::vector<ProcessUsage>& usages, std::int64_t count,
                                                    const ProcessNaming& identify);

// The busiest processes (by processor, then memory, then lower pid) or the
// heaviest (by memory, then lower pid), at most `count`, skipping those
// without a name.
std::vector<VitalsSnapshot::Process> busiestProcesses(const std::vector<ProcessUsage>& usages, std::int64_t count,
                                                      const std::function<std::optional<std::string>(const ProcessUsage&)>& nameOf);
std::vector<VitalsSnapshot::Process> heaviestProcesses(const std::vector<ProcessUsage>& usages, std::int64_t count,
                                                       const std::function<std::optional<std::string>(const ProcessUsage&)>& nameOf);

}  // namespace ostrin::vitals
