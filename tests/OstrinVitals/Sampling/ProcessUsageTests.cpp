#include "OstrinVitals/Sampling/ProcessUsage.hpp"

#include <gtest/gtest.h>

namespace ostrin::vitals {
namespace {

platform::ProcessCounters counters(std::int32_t pid, std::uint64_t started, std::uint64_t ticks, std::uint64_t memory = 0,
                                   std::optional<platform::ProcessIO> io = std::nullopt) {
  return {pid, "p", started, ticks, memory, 1000, io};
}

TEST(ProcessUsage, RatesBetweenTwoSweeps) {
  const auto second = static_cast<std::uint64_t>(platform::ticksPerSecond());
  const CounterTable before{{1, counters(1, 50, 0, 0, platform::ProcessIO{1000, 1000})}, {2, counters(2, 60, 5 * second)}};
  struct Case {
    const char* what;
    platform::ProcessCounters now;
    double seconds;
    double cpu;
    std::optional<double> read;
  };
  const Case cases[] = {
      {"busy for one of two seconds", counters(1, 50, second, 7, platform::ProcessIO{3000, 1000}), 2, 50, 1000},
      {"pid reused by a new process", counters(2, 61, 9 * second), 2, 0, std::nullopt},
      {"counter went down", counters(2, 60, second), 2, 0, std::nullopt},
      {"io went down", counters(1, 50, 2 * second, 0, platform::ProcessIO{10, 2000}), 2, 100, std::nullopt},
      {"no time between", counters(1, 50, second), 0, 0, std::nullopt},
      {"not seen before", counters(3, 1, second), 2, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto usage = usageBetween(c.now, before, c.seconds);
    EXPECT_DOUBLE_EQ(usage.cpuPercent, c.cpu) << c.what;
    EXPECT_EQ(usage.diskReadPerSecond, c.read) << c.what;
    EXPECT_EQ(usage.memoryBytes, c.now.residentBytes) << c.what;
    EXPECT_FALSE(usage.energyWatts) << c.what;
  }
}

ProcessUsage usage(std::int32_t pid, double cpu, std::uint64_t memory, std::uint64_t started = 100) {
  ProcessUsage made;
  made.pid = pid;
  made.cpuPercent = cpu;
  made.memoryBytes = memory;
  made.started = started;
  return made;
}

TEST(ProcessUsage, GroupsProcessesIntoApps) {
  const std::map<std::int32_t, std::string> names{{1, "Editor"}, {2, "Editor"}, {3, "Editor"}, {4, "Player"}, {6, "Alpha"}, {7, "Beta"}};
  const auto identify = [&](const ProcessUsage& u) -> std::pair<std::optional<std::string>, bool> {
    const auto found = names.find(u.pid);
    if (found == names.end()) return {std::nullopt, false};
    return {found->second, u.pid == 2};
  };
  std::vector<ProcessUsage> list{usage(1, 10, 100, 500), usage(2, 20, 200, 0), usage(3, 5, 50, 500), usage(4, 1, 999),
                                 usage(5, 90, 1), usage(6, 3, 3), usage(7, 3, 3)};
  list[0].diskReadPerSecond = 4;
  const auto apps = groupIntoApps(list, 8, identify);
  ASSERT_EQ(apps.size(), 4u);
  EXPECT_EQ(apps[0].name, "Editor");
  EXPECT_EQ(apps[0].processes, 3);
  EXPECT_DOUBLE_EQ(apps[0].cpuPercent, 35);
  EXPECT_EQ(apps[0].memoryBytes, 350u);
  // The member started first stands for the app (a start of 0 is unknown,
  // later than any); equal starts: the lower pid.
  EXPECT_EQ(apps[0].pid, 1);
  EXPECT_TRUE(apps[0].isApp);
  EXPECT_EQ(apps[0].diskReadPerSecond, 4);
  EXPECT_FALSE(apps[0].diskWrittenPerSecond);
  EXPECT_FALSE(apps[0].energyWatts);
  // Equal processor shares by name.
  EXPECT_EQ(apps[1].name, "Alpha");
  EXPECT_EQ(apps[2].name, "Beta");

  // Count 1: the busiest app, and the heaviest, and the one with most disk.
  const auto few = groupIntoApps(list, 1, identify);
  ASSERT_EQ(few.size(), 2u);
  EXPECT_EQ(few[0].name, "Editor");
  EXPECT_EQ(few[1].name, "Player");
  EXPECT_TRUE(groupIntoApps(list, 0, identify).empty());
  EXPECT_TRUE(groupIntoApps({}, 8, identify).empty());
}

TEST(ProcessUsage, AppNamesCompareInTheirComposedForm) {
  // "É" decomposed (E and a combining accent) sorts before "F" byte by
  // byte, after it once composed; its composed spelling is the same app.
  const std::map<std::int32_t, std::string> names{{1, "E\u0301clair"}, {2, "\u00C9clair"}, {3, "Fig"}};
  const auto identify = [&](const ProcessUsage& u) -> std::pair<std::optional<std::string>, bool> {
    return {names.at(u.pid), true};
  };
  const auto apps = groupIntoApps({usage(1, 2, 10), usage(2, 2, 10), usage(3, 4, 10)}, 8, identify);
  ASSERT_EQ(apps.size(), 2u);
  EXPECT_EQ(apps[0].name, "Fig");
  EXPECT_EQ(apps[1].name, "E\u0301clair");
  EXPECT_EQ(apps[1].processes, 2);
  const auto tied = groupIntoApps({usage(1, 4, 10), usage(3, 4, 10)}, 8, identify);
  ASSERT_EQ(tied.size(), 2u);
  EXPECT_EQ(tied[0].name, "Fig");
  EXPECT_EQ(appNameKey("E\u0301clair"), "\u00C9clair");
  EXPECT_EQ(appNameKey("Fig"), "Fig");
}

TEST(ProcessUsage, BusiestAndHeaviest) {
  const std::vector<ProcessUsage> list{usage(9, 50, 10), usage(3, 50, 20), usage(4, 50, 20), usage(5, 80, 1), usage(6, 1, 500)};
  const auto nameOf = [](const ProcessUsage& u) -> std::optional<std::string> {
    if (u.pid == 5) return std::nullopt;
    return "p" + std::to_string(u.pid);
  };
  const auto pids = [](const std::vector<VitalsSnapshot::Process>& processes) {
    std::vector<std::int32_t> list;
    for (const auto& process : processes) list.push_back(process.pid);
    return list;
  };
  // Equal shares: more memory first, then the lower pid; an unnamed one is skipped.
  EXPECT_EQ(pids(busiestProcesses(list, 3, nameOf)), (std::vector<std::int32_t>{3, 4, 9}));
  EXPECT_EQ(pids(busiestProcesses(list, 12, nameOf)), (std::vector<std::int32_t>{3, 4, 9, 6}));
  EXPECT_EQ(pids(heaviestProcesses(list, 2, nameOf)), (std::vector<std::int32_t>{6, 3}));
  EXPECT_EQ(busiestProcesses(list, 1, nameOf)[0].name, "p3");
}

}  // namespace
}  // namespace ostrin::vitals
