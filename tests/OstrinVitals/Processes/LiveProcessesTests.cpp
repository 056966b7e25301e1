#include "../ProcessTree.hpp"
#include "OstrinVitals/Processes/LiveProcesses.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace ostrin::vitals {
namespace {

using platform::contentsOf;
// The case of a failure by name: "gone", "notAllowed" or "failed".
enum class FailureKind { gone, notAllowed, failed };

FailureKind kindOf(const ProcessControlFailure& failure) {
  if (std::holds_alternative<ProcessControlFailure::Gone>(failure.value)) return FailureKind::gone;
  if (std::holds_alternative<ProcessControlFailure::NotAllowed>(failure.value)) return FailureKind::notAllowed;
  return FailureKind::failed;
}

class LiveProcessesTest : public ::testing::Test {
 protected:
  std::shared_ptr<LiveProcesses> control(std::function<void()> duringWindow = {}, double passed = 2.0) {
    LiveProcesses::Sources sources;
    sources.roots = {tree.proc(), tree.folder / "sys"};
    sources.diskPath = tree.folder.path();
    sources.user = tree.user;
    sources.self = 4242;
    sources.uptime = [] { return 10'000.0; };
    sources.wait = [duringWindow, passed](double, std::stop_token) {
      if (duringWindow) duringWindow();
      return passed;
    };
    band = BackgroundBand::open(tree.cgroupRoot(), tree.subtree());
    return LiveProcesses::make(std::move(sources), band);
  }

  std::optional<FailureKind> failureOf(LiveProcesses& live, std::int32_t pid, std::uint64_t started,
                                                       bool on = true) {
    try {
      live.setBackground(pid, started, on);
    } catch (const ProcessControlFailure& failure) {
      return kindOf(failure);
    }
    return std::nullopt;
  }

  ProcessTree tree;
  std::shared_ptr<BackgroundBand> band;
};

const LoadProcess* listed(const LoadReading& reading, std::int32_t pid) {
  const auto found = std::find_if(reading.processes.begin(), reading.processes.end(),
                                  [&](const auto& p) { return p.pid == pid; });
  return found == reading.processes.end() ? nullptr : &*found;
}

TEST_F(LiveProcessesTest, ReadsAFewHundredProcessesOverTheWindow) {
  const auto hz = platform::ticksPerSecond();
  const std::uint64_t heavyPages = 104'857'600 / platform::pageBytes();
  for (std::int32_t pid = 1000; pid < 1300; ++pid) tree.process(pid, "idle", "/usr/bin/idle", 5, 100 + pid);
  tree.process(2000, "claude", "/home/person/.local/bin/claude", 0, 500);
  tree.process(2001, "node", "/usr/bin/node", 0, 501, 10, 2000);
  tree.process(2002, "heavy", "/home/person/bin/heavy", 0, 502, heavyPages);
  tree.process(2003, "reused", "/home/person/bin/reused", 0, 503);
  tree.process(2004, "leaves", "/home/person/bin/leaves", 0, 504);
  // Listed, then gone before its files could be read.
  tree.folder.folder("proc/2005");
  const auto live = control([&] {
    // Over a window that lasted 2 seconds: the agent used one core, its child
    // half of one; the pid of "reused" now names a later process, and
    // "leaves" ended.
    tree.stat(2000, "claude", 2 * hz, 500);
    tree.stat(2001, "node", hz, 501, 10, 2000);
    tree.stat(2003, "reused", 2 * hz, 999);
    std::filesystem::remove_all(tree.folder / "proc/2004");
    tree.process(2006, "newborn", "/home/person/bin/newborn", 3 * hz, 600);
  });
  ASSERT_TRUE(live);
  const auto reading = live->readLoad(2.5, {});
  ASSERT_TRUE(reading);
  EXPECT_EQ(reading->seconds, 2.5);
  EXPECT_EQ(reading->ostrin, 4242);
  ASSERT_GE(reading->processes.size(), 3U);
  const auto* agent = listed(*reading, 2000);
  ASSERT_NE(agent, nullptr);
  EXPECT_EQ(agent->name, "Claude Code");
  EXPECT_EQ(agent->command, "claude");
  EXPECT_DOUBLE_EQ(agent->cpuPercent, 100);
  EXPECT_EQ(agent->started, 500U);
  EXPECT_EQ(agent->parent, 1000);
  EXPECT_EQ(agent->isLaunchdJob, false);
  EXPECT_TRUE(agent->isMine);
  EXPECT_FALSE(agent->isBackground);
  EXPECT_DOUBLE_EQ(*agent->cpuSeconds, 2);
  EXPECT_DOUBLE_EQ(*agent->age, 10'000.0 - 500.0 / static_cast<double>(hz));
  EXPECT_EQ(reading->processes[0].pid, 2000);
  EXPECT_EQ(reading->processes[1].pid, 2001);
  EXPECT_DOUBLE_EQ(reading->processes[1].cpuPercent, 50);
  // Held memory alone lists a process; a reused pid counts no processor use;
  // one that started in the window, ended or vanished is not there.
  ASSERT_NE(listed(*reading, 2002), nullptr);
  EXPECT_EQ(listed(*reading, 2003), nullptr);
  EXPECT_EQ(listed(*reading, 2004), nullptr);
  EXPECT_EQ(listed(*reading, 2005), nullptr);
  EXPECT_EQ(listed(*reading, 2006), nullptr);
  EXPECT_EQ(listed(*reading, 1000), nullptr);
}

TEST_F(LiveProcessesTest, RatesDivideByTheTimeThatPassed) {
  const auto hz = platform::ticksPerSecond();
  tree.process(2000, "build", "/home/person/bin/build", 0, 500);
  // Asked for 2.5 seconds, cut short after 1: one second of processor time
  // is one whole core, not 40 percent of one.
  const auto live = control([&] { tree.stat(2000, "build", hz, 500); }, 1.0);
  const auto reading = live->readLoad(2.5, {});
  ASSERT_TRUE(reading);
  ASSERT_NE(listed(*reading, 2000), nullptr);
  EXPECT_DOUBLE_EQ(listed(*reading, 2000)->cpuPercent, 100);
  // Without a window nothing is waited for and nothing is busy.
  const auto instant = live->readLoad(0, {});
  ASSERT_TRUE(instant);
  EXPECT_TRUE(instant->processes.empty());
  EXPECT_EQ(instant->processor, 0);
}

TEST_F(LiveProcessesTest, MovesIntoTheBandAndBackWhereItCameFrom) {
  tree.process(2000, "build", "/home/person/bin/build", 0, 500);
  const auto live = control();
  ASSERT_TRUE(live);
  // Nothing in the person's groups changes until something is moved.
  EXPECT_EQ(contentsOf(tree.cgroupRoot() + tree.bandGroup() + "/cpu.idle"), "");
  EXPECT_EQ(contentsOf(tree.cgroupRoot() + tree.subtree() + "/cgroup.subtree_control"), "");
  EXPECT_EQ(live->isInBackground(2000, 500), false);

  live->setBackground(2000, 500, true);
  EXPECT_EQ(contentsOf(tree.cgroupRoot() + tree.bandGroup() + "/cpu.idle"), "1");
  EXPECT_EQ(contentsOf(tree.cgroupRoot() + tree.subtree() + "/cgroup.subtree_control"), "+cpu");
  EXPECT_EQ(contentsOf(tree.cgroupRoot() + tree.bandGroup() + "/cgroup.procs"), "2000");
  tree.moveTo(2000, tree.bandGroup());
  EXPECT_EQ(live->isInBackground(2000, 500), true);
  EXPECT_EQ(live->isInBackground(2000, 501), std::nullopt);
  EXPECT_TRUE(live->readLoad(0, {})->processes.empty());

  live->setBackground(2000, 500, false);
  EXPECT_EQ(contentsOf(tree.cgroupRoot() + tree.appGroup() + "/cgroup.procs"), "2000");
  tree.moveTo(2000, tree.appGroup());
  EXPECT_EQ(live->isInBackground(2000, 500), false);
  // Out of the band already: nothing to write.
  live->setBackground(2000, 500, false);
}

TEST_F(LiveProcessesTest, RefusesWhatIsNotThePersonsOrNoLongerTheSame) {
  tree.process(1, "systemd", "/usr/lib/systemd/systemd", 0, 1, 10, 0);
  tree.process(2000, "build", "/home/person/bin/build", 0, 500);
  tree.process(2001, "daemon", "/home/person/bin/daemon", 0, 501, 10, 1000, 0U);
  tree.process(2002, "indexer", "/usr/libexec/indexer", 0, 502, 10, 1000, std::nullopt,
               tree.subtree() + "/app.slice/indexer.service");
  tree.process(2003, "indexer", "/usr/libexec/indexer", 0, 503);
  tree.process(4242, "ostrin", "/opt/ostrin/ostrin", 0, 400);
  const auto live = control();
  struct RefusalCase {
    std::string what;
    std::int32_t pid;
    std::uint64_t started;
    std::optional<FailureKind> failure;
  };
  for (const RefusalCase& c : std::vector<RefusalCase>{
           {"pid 0", 0, 0, FailureKind::notAllowed},
           {"pid 1", 1, 1, FailureKind::notAllowed},
           {"this application", 4242, 400, FailureKind::notAllowed},
           {"a root process", 2001, 501, FailureKind::notAllowed},
           {"a reused pid", 2000, 499, FailureKind::gone},
           {"an ended process", 2999, 1, FailureKind::gone},
           {"a system program the service manager runs", 2002, 502, FailureKind::notAllowed},
           {"a system program the person started", 2003, 503, std::nullopt},
       }) {
    EXPECT_EQ(failureOf(*live, c.pid, c.started), c.failure) << c.what;
  }
  // Undo knows only the groups it moved processes from.
  tree.moveTo(2000, tree.bandGroup());
  EXPECT_EQ(failureOf(*live, 2000, 500, false), FailureKind::failed);
}

TEST_F(LiveProcessesTest, NoControlWithoutABandOrAsRoot) {
  LiveProcesses::Sources sources;
  sources.user = 0;
  EXPECT_FALSE(LiveProcesses::make(sources, BackgroundBand::open(tree.cgroupRoot(), tree.subtree())));
  sources.user = tree.user;
  EXPECT_FALSE(LiveProcesses::make(sources, nullptr));
  tree.folder.file("cgroup" + tree.subtree() + "/cgroup.controllers", "memory pids\n");
  EXPECT_FALSE(BackgroundBand::open(tree.cgroupRoot(), tree.subtree()));
}

TEST(BackgroundBand, FindsThePersonsDelegatedSubtree) {
  EXPECT_EQ(BackgroundBand::groupOf("12:pids:/\n0::/user.slice/user-1000.slice/user@1000.service/app.slice/a.scope\n"),
            "/user.slice/user-1000.slice/user@1000.service/app.slice/a.scope");
  EXPECT_EQ(BackgroundBand::groupOf("4:memory:/x\n"), std::nullopt);
  EXPECT_EQ(BackgroundBand::delegatedSubtree("/user.slice/user-1000.slice/user@1000.service/app.slice/a.scope", 1000),
            "/user.slice/user-1000.slice/user@1000.service");
  EXPECT_EQ(BackgroundBand::delegatedSubtree("/user.slice/user-1000.slice/user@1000.service", 1000),
            "/user.slice/user-1000.slice/user@1000.service");
  EXPECT_EQ(BackgroundBand::delegatedSubtree("/user.slice/user-1000.slice/user@1000.service/a", 1001), std::nullopt);
  EXPECT_EQ(BackgroundBand::delegatedSubtree("/user.slice/user-1000.slice/user@10000.service/a", 1000), std::nullopt);
  EXPECT_EQ(BackgroundBand::delegatedSubtree("/", 1000), std::nullopt);
}

TEST(LiveProcessLookUps, SystemPathsAndServiceJobs) {
  for (const auto& [path, system] : std::vector<std::pair<std::string, bool>>{
           {"/usr/local/bin/tool", false}, {"/usr/libexec/tool", true}, {"/private/var/db/tool", true},
           {"/Library/Application Support/tool", false}, {"/system/tool", false}, {"/bin/sh", true}}) {
    EXPECT_EQ(isSystemPath(path), system) << path;
  }
  EXPECT_EQ(isServiceJob(std::nullopt, 1), std::nullopt);
  EXPECT_EQ(isServiceJob("0::/user.slice/user@1000.service/app.slice/pipewire.service\n", 900), true);
  EXPECT_EQ(isServiceJob("0::/user.slice/user@1000.service/app.slice/app-org.gnome.Terminal-1.scope\n", 900), false);
  EXPECT_EQ(isServiceJob("0::/user.slice/user@1000.service/app.slice/app-gnome-x@12.service\n", 900), false);
  EXPECT_EQ(isServiceJob("0::/init.scope\n", 1), true);
}

}  // namespace
}  // namespace ostrin::vitals
