#include "OstrinVitals/Sampling/ProcessUsage.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ostrin::vitals {

ProcessUsage usageBetween(const platform::ProcessCounters& current, const CounterTable& previous, double seconds) {
  ProcessUsage usage;
  usage.pid = current.pid;
  usage.started = current.started;
  usage.memoryBytes = current.residentBytes;
  usage.memoryIsResident = true;
  if (!(seconds > 0) || !std::isfinite(seconds)) return usage;
  const auto earlier = previous.find(current.pid);
  if (earlier == previous.end() || earlier->second.started != current.started) return usage;
  const auto& before = earlier->second;
  if (current.ticks >= before.ticks) {
    const auto cpuSeconds = static_cast<double>(current.ticks - before.ticks) / static_cast<double>(platform::ticksPerSecond());
    usage.cpuPercent = cpuSeconds / seconds * 100;
  }
  if (current.io && before.io) {
    if (current.io->read >= before.io->read) {
      usage.diskReadPerSecond = static_cast<double>(current.io->read - before.io->read) / seconds;
    }
    if (current.io->written >= before.io->written) {
      usage.diskWrittenPerSecond = static_cast<double>(current.io->written - before.io->written) / seconds;
    }
  }
  return usage;
}

std::string appNameKey(const std::string& name) {
  // Most names are plain ASCII, which composes to itself; a sweep names
  // every process, so those skip the normaliser.
  if (std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return name;
  return composed(name);
}

std::vector<ProcessUsage> usages(const CounterTable& current, const CounterTable& previous, double seconds) {
  std::vector<ProcessUsage> list;
  list.reserve(current.size());
  for (const auto& [pid, counters] : current) list.push_back(usageBetween(counters, previous, seconds));
  return list;
}

namespace {

struct Group {
  VitalsSnapshot::AppUsage app;
  std::string nameKey;
  std::uint64_t startKey = 0;
};

void addOptional(std::optional<double>& sum, const std::optional<double>& value) {
  if (value) sum = sum.value_or(0) + *value;
}

// The `count` apps highest by a measure, equal values by name.
std::vector<const Group*> pick(const std::vector<Group>& groups, std::int64_t count,
                               const std::function<std::optional<double>(const VitalsSnapshot::AppUsage&)>& measure) {
  std::vector<std::pair<double, const Group*>> ranked;
  for (const auto& group : groups) {
    if (const auto value = measure(group.app)) ranked.emplace_back(*value, &group);
  }
  const auto limit = std::min<std::size_t>(ranked.size(), static_cast<std::size_t>(count));
  std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(limit), ranked.end(),
                    [](const auto& a, const auto& b) {
                      if (a.first != b.first) return a.first > b.first;
                      return a.second->nameKey < b.second->nameKey;
                    });
  std::vector<const Group*> picked;
  for (std::size_t i = 0; i < limit; ++i) picked.push_back(ranked[i].second);
  return picked;
}

}  // namespace

std::vector<VitalsSnapshot::AppUsage> groupIntoApps(const std::vector<ProcessUsage>& usages, std::int64_t count,
                                                    const ProcessNaming& identify) {
  if (count < 1) return {};
  const bool hasEnergy =
      std::any_of(usages.begin(), usages.end(), [](const auto& usage) { return usage.energyWatts.value_or(0) > 0; });
  std::vector<Group> groups;
  std::map<std::string, std::size_t, std::less<>> byName;
  for (const auto& usage : usages) {
    auto [name, isApp] = identify(usage);
    if (!name) continue;
    const auto energy = hasEnergy ? usage.energyWatts : std::nullopt;
    const auto startKey = usage.started == 0 ? std::numeric_limits<std::uint64_t>::max() : usage.started;
    auto key = appNameKey(*name);
    const auto found = byName.find(key);
    if (found == byName.end()) {
      Group group;
      group.app.name = *name;
      group.nameKey = key;
      group.app.pid = usage.pid;
      group.app.isApp = isApp;
      group.app.processes = 1;
      group.app.cpuPercent = usage.cpuPercent;
      group.app.memoryBytes = usage.memoryBytes;
      group.app.memoryIsResident = usage.memoryIsResident;
      group.app.energyWatts = energy;
      group.app.diskReadPerSecond = usage.diskReadPerSecond;
      group.app.diskWrittenPerSecond = usage.diskWrittenPerSecond;
      group.startKey = startKey;
      byName.emplace(std::move(key), groups.size());
      groups.push_back(std::move(group));
      continue;
    }
    auto& group = groups[found->second];
    group.app.processes += 1;
    group.app.cpuPercent += usage.cpuPercent;
    group.app.memoryBytes += usage.memoryBytes;
    group.app.memoryIsResident = group.app.memoryIsResident || usage.memoryIsResident;
    group.app.isApp = group.app.isApp || isApp;
    addOptional(group.app.energyWatts, energy);
    addOptional(group.app.diskReadPerSecond, usage.diskReadPerSecond);
    addOptional(group.app.diskWrittenPerSecond, usage.diskWrittenPerSecond);
    if (startKey < group.startKey || (startKey == group.startKey && usage.pid < group.app.pid)) {
      group.startKey = startKey;
      group.app.pid = usage.pid;
    }
  }
  // One entry per name, in name order, so that equal shares end up by name.
  std::map<std::string, VitalsSnapshot::AppUsage, std::less<>> chosen;
  const auto take = [&](const std::vector<const Group*>& picked) {
    for (const auto* group : picked) chosen.emplace(group->nameKey, group->app);
  };
  take(pick(groups, count, [](const auto& app) -> std::optional<double> { return app.cpuPercent; }));
  take(pick(groups, count, [](const auto& app) -> std::optional<double> { return static_cast<double>(app.memoryBytes); }));
  take(pick(groups, count, [](const auto& app) { return app.energyWatts; }));
  take(pick(groups, count, [](const auto& app) -> std::optional<double> {
    if (!app.diskReadPerSecond && !app.diskWrittenPerSecond) return std::nullopt;
    return app.diskReadPerSecond.value_or(0) + app.diskWrittenPerSecond.value_or(0);
  }));
  std::vector<VitalsSnapshot::AppUsage> apps;
  for (auto& [name, app] : chosen) apps.push_back(std::move(app));
  std::stable_sort(apps.begin(), apps.end(), [](const auto& a, const auto& b) { return a.cpuPercent > b.cpuPercent; });
  return apps;
}

namespace {

std::vector<VitalsSnapshot::Process> walk(std::vector<const ProcessUsage*> sorted, std::int64_t count,
                                          const std::function<std::optional<std::string>(const ProcessUsage&)>& nameOf) {
  std::vector<VitalsSnapshot::Process> processes;
  for (const auto* usage : sorted) {
    if (static_cast<std::int64_t>(processes.size()) >= count) break;
    auto name = nameOf(*usage);
    if (!name) continue;
    processes.push_back({usage->pid, std::move(*name), usage->cpuPercent, usage->memoryBytes, usage->memoryIsResident});
  }
  return processes;
}

std::vector<const ProcessUsage*> pointers(const std::vector<ProcessUsage>& usages) {
  std::vector<const ProcessUsage*> list;
  list.reserve(usages.size());
  for (const auto& usage : usages) list.push_back(&usage);
  return list;
}

}  // namespace

std::vector<VitalsSnapshot::Process> busiestProcesses(const std::vector<ProcessUsage>& usages, std::int64_t count,
                                                      const std::function<std::optional<std::string>(const ProcessUsage&)>& nameOf) {
  auto sorted = pointers(usages);
  std::sort(sorted.begin(), sorted.end(), [](const ProcessUsage* a, const ProcessUsage* b) {
    if (a->cpuPercent != b->cpuPercent) return a->cpuPercent > b->cpuPercent;
    if (a->memoryBytes != b->memoryBytes) return a->memoryBytes > b->memoryBytes;
    return a->pid < b->pid;
  });
  return walk(std::move(sorted), count, nameOf);
}

std::vector<VitalsSnapshot::Process> heaviestProcesses(const std::vector<ProcessUsage>& usages, std::int64_t count,
                                                       const std::function<std::optional<std::string>(const ProcessUsage&)>& nameOf) {
  auto sorted = pointers(usages);
  std::sort(sorted.begin(), sorted.end(), [](const ProcessUsage* a, const ProcessUsage* b) {
    if (a->memoryBytes != b->memoryBytes) return a->memoryBytes > b->memoryBytes;
    return a->pid < b->pid;
  });
  return walk(std::move(sorted), count, nameOf);
}

}  // namespace ostrin::vitals
