#include "MadeProcesses.hpp"
#include "OstrinTools/Load/LoadPlan.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace ostrin::tools {
namespace {

using Quitting = LoadPlan::Quitting;

std::vector<std::int32_t> planPids(const std::vector<LoadProcess>& processes) {
  std::vector<std::int32_t> pids;
  for (const auto& process : processes) pids.push_back(process.pid);
  return pids;
}

std::vector<std::string> planNames(const std::vector<LoadApp>& apps) {
  std::vector<std::string> names;
  for (const auto& app : apps) names.push_back(app.name);
  return names;
}

TEST(LoadPlan, ProcessRulesDecideWhatMayMove) {
  struct MoveCase {
    std::string what;
    LoadProcess process;
    bool planned;
  };
  auto launchdUsr = madeProcess(300, "indexer", 50, "/usr/libexec/indexer");
  launchdUsr.isLaunchdJob = true;
  auto unknownUsr = madeProcess(301, "indexer", 50, "/usr/libexec/indexer");
  unknownUsr.isLaunchdJob.reset();
  auto notMine = madeProcess(302, "render", 50);
  notMine.isMine = false;
  auto ofFront = madeProcess(303, "helper", 50);
  ofFront.app = "/usr/share/applications/Editor.desktop";
  auto nan = madeProcess(304, "render", NAN);
  for (const MoveCase& c : std::vector<MoveCase>{
           {"just under the floor", madeProcess(200, "render", 19.99), false},
           {"at the floor", madeProcess(201, "render", 20.0), true},
           {"not a number", nan, false},
           {"another user's", notMine, false},
           {"pid 1", madeProcess(1, "render", 50), false},
           {"this application's pid", madeProcess(4242, "render", 50), false},
           {"a launchd job of a system folder", launchdUsr, false},
           {"a system program of unknown parentage", unknownUsr, false},
           {"a system program the person started", madeProcess(305, "indexer", 50, "/usr/libexec/indexer"), true},
           {"under /usr/local", madeProcess(306, "tool", 50, "/usr/local/bin/tool"), true},
           {"a never-moved command in any case", madeProcess(307, "DOCK", 50), false},
           {"a never-moved name", madeProcess(308, "Spotlight", 50), false},
           {"this application by name", madeProcess(309, "Ostrin helper", 50), false},
           {"this application by path", madeProcess(310, "x", 50, "/Applications/Ostrin Kivo.app/Contents/x"), false},
           {"a lower-case app folder is not this application",
            madeProcess(311, "x", 50, "/Applications/ostrin kivo.app/x"), true},
           {"the front app's pid", madeProcess(400, "other", 50), false},
           {"of the front app's bundle", ofFront, false},
           {"named as the front app", madeProcess(312, "Editor", 50), false},
       }) {
    auto front = madeApp("Editor", 400, 1'000'000'000, 0);
    front.isFront = true;
    const auto reading = madeReading({c.process}, {front});
    const auto plan = LoadPlan::make(reading, true, Quitting::never);
    EXPECT_EQ(plan.moves.size(), c.planned ? 1U : 0U) << c.what;
  }
}

TEST(LoadPlan, MovesAreCappedAndSplitFromThoseAlreadyInTheBand) {
  std::vector<LoadProcess> processes;
  for (std::int32_t i = 0; i < 13; ++i) processes.push_back(madeProcess(100 + i, "w" + std::to_string(i), 30 + i));
  // Equal shares go lowest pid first, in both lists.
  processes.push_back(madeProcess(99, "tie", 42));
  for (std::int32_t i = 0; i < 14; ++i) {
    auto process = madeProcess(500 + i, "bg", 25);
    process.isBackground = true;
    processes.push_back(process);
  }
  const auto plan = LoadPlan::make(madeReading(processes), true, Quitting::never);
  ASSERT_EQ(plan.moves.size(), 12U);
  EXPECT_EQ(planPids(plan.moves)[0], 99);
  EXPECT_EQ(planPids(plan.moves)[1], 112);
  EXPECT_EQ(planPids(plan.moves)[2], 111);
  // The two least busy of fourteen are left out.
  EXPECT_EQ(plan.moves.back().pid, 102);
  EXPECT_EQ(plan.already.size(), 14U);
  EXPECT_EQ(plan.already.front().pid, 500);
  EXPECT_TRUE(LoadPlan::make(madeReading(processes), false, Quitting::never).moves.empty());
}

TEST(LoadPlan, AppRulesDecideWhatMayBeQuit) {
  struct QuitCase {
    std::string what;
    LoadApp app;
    bool quit;
  };
  auto front = madeApp("Front", 10, 900'000'000, 0);
  front.isFront = true;
  auto awake = madeApp("Player", 11, 900'000'000, 60);
  awake.keepsAwake = true;
  auto busy = madeApp("Busy", 12, 900'000'000, 60);
  busy.cpuPercent = 10.0;
  auto finder = madeApp("Files", 13, 900'000'000, 60);
  finder.bundleIdentifier = "COM.APPLE.FINDER";
  auto noIdle = madeApp("Fresh", 14, 900'000'000, 60);
  noIdle.unusedMinutes.reset();
  auto self = madeApp("Kivo", 15, 900'000'000, 60);
  self.bundle = "/Applications/Ostrin Kivo.app";
  for (const QuitCase& c : std::vector<QuitCase>{
           {"exactly heavy", madeApp("A", 20, 524'288'000, 30.0), true},
           {"a byte short", madeApp("B", 21, 524'287'999, 60), false},
           {"idle 29.9 minutes", madeApp("C", 22, 900'000'000, 29.9), false},
           {"in front", front, false},
           {"keeps the machine awake", awake, false},
           {"busy at 10 percent", busy, false},
           {"a never-quit bundle", finder, false},
           {"no idle time", noIdle, false},
           {"this application", self, false},
           {"pid 1", madeApp("D", 1, 900'000'000, 60), false},
       }) {
    const auto reading = madeReading({}, {c.app});
    EXPECT_EQ(LoadPlan::quitsIn(reading, Quitting::asked).size(), c.quit ? 1U : 0U) << c.what;
  }
}

TEST(LoadPlan, QuittingOpensByPressureAndKeepsTheFourLargest) {
  std::vector<LoadApp> apps;
  for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::uint64_t>>{
           {"Zed", 600'000'000}, {"Amp", 600'000'000}, {"Big", 2'000'000'000}, {"Mid", 900'000'000},
           {"Low", 530'000'000}, {"Tiny", 525'000'000}}) {
    apps.push_back(madeApp(name, static_cast<std::int32_t>(100 + apps.size()), bytes, 45));
  }
  auto reading = madeReading({}, apps);
  EXPECT_TRUE(LoadPlan::quitsIn(reading, Quitting::underPressure).empty());
  EXPECT_TRUE(LoadPlan::quitsIn(reading, Quitting::never).empty());
  EXPECT_EQ(planNames(LoadPlan::quitsIn(reading, Quitting::asked)),
            (std::vector<std::string>{"Big", "Mid", "Amp", "Zed"}));
  reading.pressure = VitalsSnapshot::Pressure::warning;
  EXPECT_EQ(LoadPlan::quitsIn(reading, Quitting::underPressure).size(), 4U);
  EXPECT_TRUE(LoadPlan::make(reading, false, Quitting::never).quits.empty());
}

TEST(LoadPlan, MovedProcessesAreGroupedByName) {
  const auto entries = LoadPlan::moved(
      {madeProcess(1, "sync", 30), madeProcess(2, "build", 40), madeProcess(3, "sync", 25)});
  ASSERT_EQ(entries.size(), 2U);
  EXPECT_EQ(entries[0].name, "sync");
  EXPECT_EQ(entries[0].processes, 2);
  EXPECT_DOUBLE_EQ(entries[0].cpuPercent, 55);
  EXPECT_EQ(entries[0].path, "/home/person/bin/sync");
  EXPECT_EQ(entries[1].name, "build");
  EXPECT_EQ(entries[1].processes, 1);
}

TEST(LoadPlan, IdleSpansAreWorded) {
  for (const auto& [minutes, words] : std::vector<std::pair<double, std::string>>{
           {0.5, "minute"}, {1.9, "minute"}, {7.9, "7 minutes"}, {12, "10 minutes"}, {30, "30 minutes"},
           {59, "55 minutes"}, {60, "hour"}, {119, "hour"}, {120, "2 hours"}, {179, "2 hours"}}) {
    EXPECT_EQ(idleWording(minutes), words) << minutes;
  }
  EXPECT_EQ(fromString<Quitting>("asked"), Quitting::asked);
  EXPECT_FALSE(fromString<Quitting>("sometimes"));
}

}  // namespace
}  // namespace ostrin::tools
