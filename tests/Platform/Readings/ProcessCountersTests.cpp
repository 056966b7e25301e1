#include "Platform/Readings/ProcessCounters.hpp"
#include "TemporaryFolder.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <future>
#include <map>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace ostrin::platform {
namespace {

std::string statLine(int pid, const std::string& name, int ticks, int started) {
  return std::to_string(pid) + " (" + name + ") S 1 " + std::to_string(pid) + " " + std::to_string(pid) +
         " 0 -1 4194560 100 0 0 0 " + std::to_string(ticks) + " 5 0 0 20 0 1 0 " + std::to_string(started) +
         " 1000000 250 18446744073709551615 0 0 0 0 0 0 0 0 0 0 0 0 17 3 0 0 0 0 0\n";
}

TEST(ProcessCounters, ParsesStatWithAwkwardNames) {
  const auto stat = parseProcessStat(statLine(42, "Web Content) (x", 95, 7000));
  ASSERT_TRUE(stat);
  EXPECT_EQ(stat->pid, 42);
  EXPECT_EQ(stat->name, "Web Content) (x");
  EXPECT_EQ(stat->parent, 1);
  EXPECT_EQ(stat->ticks, 100u);
  EXPECT_EQ(stat->started, 7000u);
  EXPECT_EQ(stat->residentPages, 250u);
  EXPECT_FALSE(parseProcessStat("42 (cut) S 1 42"));
  EXPECT_FALSE(parseProcessStat(""));
}

TEST(ProcessCounters, ParsesIO) {
  EXPECT_EQ(parseProcessIO("rchar: 10\nwchar: 20\nread_bytes: 4096\nwrite_bytes: 8192\ncancelled_write_bytes: 0\n"),
            (ProcessIO{4096, 8192}));
  EXPECT_FALSE(parseProcessIO("rchar: 10\n"));
}

TEST(ProcessCounters, AppUnitsOfDesktopLaunches) {
  struct Case {
    const char* cgroup;
    std::vector<std::string> ids;
  };
  const Case cases[] = {
      {"0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-gnome-org.gnome.Nautilus-4242.scope\n",
       {"gnome-org.gnome.Nautilus", "org.gnome.Nautilus"}},
      {"0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-firefox-1234.scope\n", {"firefox"}},
      {"0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-kde\\x2dkate@a1b2.service\n", {"kde-kate"}},
      {"0::/user.slice/user-1000.slice/user@1000.service/session.slice/pipewire.service\n", {}},
      {"0::/system.slice/cron.service\n", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(appUnitIds(c.cgroup), c.ids) << c.cgroup;
}

TEST(ProcessCounters, SweepsSavedProcessFolder) {
  TemporaryFolder machine;
  const auto process = [&](int pid, bool withIO) {
    const std::string folder = "proc/" + std::to_string(pid);
    machine.file(folder + "/stat", statLine(pid, "p" + std::to_string(pid), pid, pid * 10));
    if (withIO) machine.file(folder + "/io", "read_bytes: 1\nwrite_bytes: 2\n");
  };
  process(10, true);
  process(11, false);
  // A process that exited between its listing and its reading: its folder
  // is left without a stat file.
  makeFolderAt(machine / "proc/13");
  machine.file("proc/self/stat", statLine(1, "self", 1, 1));
  machine.file("proc/meminfo", "MemTotal: 1 kB\n");
  const ReadingRoots roots{machine / "proc", machine / "sys"};
  const auto me = static_cast<std::uint32_t>(::getuid());

  const auto own = readProcessCounters(roots, [&](std::uint32_t user) { return user == me; }, true);
  ASSERT_TRUE(own);
  ASSERT_EQ(own->size(), 2u);
  EXPECT_EQ((*own)[0].pid, 10);
  EXPECT_EQ((*own)[0].user, me);
  EXPECT_EQ((*own)[0].residentBytes, 250 * pageBytes());
  // Storage bytes are read only for a process seen before that has run
  // since; one that has not run keeps the earlier bytes; a new one, or a new
  // process in a known pid, has none yet.
  EXPECT_FALSE((*own)[0].io);
  const std::map<std::int32_t, ProcessCounters> earlier{{10, {10, "p10", 100, 14, 0, me, std::nullopt}},
                                                        {11, {11, "p11", 110, 15, 0, me, std::nullopt}}};
  const auto ran = readProcessCounters(roots, [&](std::uint32_t user) { return user == me; }, true, earlier);
  ASSERT_TRUE(ran);
  EXPECT_EQ((*ran)[0].io, (ProcessIO{1, 2}));
  // A process whose io cannot be read: absent, not zero.
  EXPECT_FALSE((*ran)[1].io);
  auto idle = earlier;
  idle.at(10) = {10, "p10", 100, 15, 0, me, ProcessIO{7, 7}};
  EXPECT_EQ(readProcessCounters(roots, [&](std::uint32_t user) { return user == me; }, true, idle)->front().io,
            (ProcessIO{7, 7}));
  auto reused = earlier;
  reused.at(10).started = 999;
  EXPECT_FALSE(readProcessCounters(roots, [&](std::uint32_t user) { return user == me; }, true, reused)->front().io);
  const auto withoutIO = readProcessCounters(roots, [](std::uint32_t) { return true; }, false);
  ASSERT_TRUE(withoutIO);
  EXPECT_FALSE((*withoutIO)[0].io);
  const auto others = readProcessCounters(roots, [&](std::uint32_t user) { return user != me; }, false);
  ASSERT_TRUE(others);
  EXPECT_TRUE(others->empty());
  EXPECT_FALSE(readProcessCounters({machine / "nothing", machine / "sys"}, [](std::uint32_t) { return true; }, false));
}

TEST(ProcessCounters, SweepKeepsFilesOpenAcrossSweeps) {
  TemporaryFolder machine;
  machine.file("proc/10/stat", statLine(10, "p10", 10, 100));
  machine.file("proc/11/stat", statLine(11, "p11", 20, 110));
  const auto me = static_cast<std::uint32_t>(::getuid());
  const auto mine = [&](std::uint32_t user) { return user == me; };
  ProcessSweep sweep({machine / "proc", machine / "sys"}, 8);
  const auto first = sweep.read(mine, mine);
  ASSERT_TRUE(first);
  ASSERT_EQ(first->size(), 2u);
  EXPECT_EQ(sweep.keptFiles(), 2u);
  // A known process is read again through its kept file; one that ended
  // drops out and its file is let go.
  machine.file("proc/10/stat", statLine(10, "p10", 40, 100));
  std::filesystem::remove_all(machine / "proc/11");
  machine.file("proc/12/stat", statLine(12, "p12", 1, 120));
  const auto second = sweep.read(mine, mine);
  ASSERT_TRUE(second);
  ASSERT_EQ(second->size(), 2u);
  EXPECT_EQ((*second)[0].ticks, 45u);
  EXPECT_EQ((*second)[1].pid, 12);
  EXPECT_EQ(sweep.keptFiles(), 2u);
  // Past its limit a sweep keeps no more files but reads every process.
  ProcessSweep small({machine / "proc", machine / "sys"}, 1);
  EXPECT_EQ(small.read(mine, mine)->size(), 2u);
  EXPECT_EQ(small.read(mine, mine)->size(), 2u);
  EXPECT_EQ(small.keptFiles(), 1u);
}

TEST(ProcessCounters, SweepReadsAProcessOfOneThreadAgainOnlyOnceItHasRun) {
  TemporaryFolder machine;
  const auto withThreads = [](std::string line, int threads) {
    return line.replace(line.find(" 20 0 1 0 "), 10, " 20 0 " + std::to_string(threads) + " 0 ");
  };
  machine.file("proc/10/stat", statLine(10, "single", 10, 100));
  machine.file("proc/10/schedstat", "1000 0 1\n");
  machine.file("proc/11/stat", withThreads(statLine(11, "threads", 10, 110), 2));
  machine.file("proc/11/schedstat", "1000 0 1\n");
  const auto me = static_cast<std::uint32_t>(::getuid());
  const auto mine = [&](std::uint32_t user) { return user == me; };
  ProcessSweep sweep({machine / "proc", machine / "sys"}, 8);
  const auto ticksOf = [&] {
    std::vector<std::uint64_t> ticks;
    const auto swept = sweep.read(mine, mine);
    for (const auto& process : swept.value()) ticks.push_back(process.ticks);
    return ticks;
  };
  EXPECT_EQ(ticksOf(), (std::vector<std::uint64_t>{15, 15}));
  EXPECT_EQ(ticksOf(), (std::vector<std::uint64_t>{15, 15}));
  // Neither thread's run time moved: the single thread's stat is not read
  // again; a process of more threads is read every time.
  machine.file("proc/10/stat", statLine(10, "single", 40, 100));
  machine.file("proc/11/stat", withThreads(statLine(11, "threads", 40, 110), 2));
  EXPECT_EQ(ticksOf(), (std::vector<std::uint64_t>{15, 45}));
  machine.file("proc/10/schedstat", "2000 0 2\n");
  EXPECT_EQ(ticksOf(), (std::vector<std::uint64_t>{45, 45}));
  // Now and then it is read whole anyway.
  machine.file("proc/10/stat", statLine(10, "single", 60, 100));
  EXPECT_EQ(ticksOf().front(), 45u);
  std::uint64_t seen = 0;
  for (int i = 0; i < 15 && seen != 65; ++i) seen = ticksOf().front();
  EXPECT_EQ(seen, 65u);
}

TEST(ProcessCounters, SweepReadsEachIdleProcessWholeOnceInFifteenSweeps) {
  // Idle processes whose memory figure moved while they slept: each shows
  // the new figure at its next whole read, and those reads are spread
  // evenly, one per process every fifteen sweeps, never all at once.
  TemporaryFolder machine;
  constexpr int first = 10;
  constexpr int count = 30;
  const auto write = [&](int round) {
    for (int pid = first; pid < first + count; ++pid) {
      auto line = statLine(pid, "idle", 1, 100 + pid);
      line.replace(line.find(" 1000000 250 "), 13, " 1000000 " + std::to_string(250 + round) + " ");
      machine.file("proc/" + std::to_string(pid) + "/stat", line);
      machine.file("proc/" + std::to_string(pid) + "/schedstat", "1000 0 1\n");
    }
  };
  const auto me = static_cast<std::uint32_t>(::getuid());
  const auto mine = [&](std::uint32_t user) { return user == me; };
  ProcessSweep sweep({machine / "proc", machine / "sys"}, 64);
  std::map<std::int32_t, std::uint64_t> shown;
  const auto changed = [&] {
    int moved = 0;
    const auto swept = sweep.read(mine, mine);
    for (const auto& process : swept.value()) {
      auto& bytes = shown[process.pid];
      moved += bytes != 0 && bytes != process.residentBytes ? 1 : 0;
      bytes = process.residentBytes;
    }
    return moved;
  };
  write(0);
  changed();
  changed();
  int total = 0;
  for (int round = 1; round <= 15; ++round) {
    write(round);
    const int moved = changed();
    EXPECT_EQ(moved, 2) << "sweep " << round;
    total += moved;
  }
  EXPECT_EQ(total, count);
}

// A saved /proc whose "self" is this test process, so that loadavg's last
// pid counts, as on a live machine.
class ProbedProc {
 public:
  ProbedProc() { makeLinkAt(machine_ / "proc/self", std::to_string(::getpid())); }
  void process(int pid, int leader) const {
    machine_.file("proc/" + std::to_string(pid) + "/stat", statLine(pid, "p" + std::to_string(pid), 1, 100 + pid));
    machine_.file("proc/" + std::to_string(pid) + "/status",
                  "Name:\tp\nUmask:\t0022\nState:\tS\nTgid:\t" + std::to_string(leader) + "\nPid:\t" +
                      std::to_string(pid) + "\n");
  }
  void handedOut(int last) const { machine_.file("proc/loadavg", "0.01 0.02 0.03 1/90 " + std::to_string(last) + "\n"); }
  void remove(int pid) const { std::filesystem::remove_all(machine_ / ("proc/" + std::to_string(pid))); }
  std::vector<std::int32_t> sweep() {
    const auto swept = sweep_.read([](std::uint32_t) { return true; }, [](std::uint32_t) { return false; });
    std::vector<std::int32_t> pids;
    for (const auto& process : swept.value()) pids.push_back(process.pid);
    return pids;
  }

 private:
  TemporaryFolder machine_;
  ProcessSweep sweep_{{machine_ / "proc", machine_ / "sys"}, 64};
};

TEST(ProcessCounters, SweepLooksAtNewPidsInsteadOfListing) {
  ProbedProc proc;
  proc.process(10, 10);
  proc.process(11, 11);
  proc.handedOut(11);
  using Pids = std::vector<std::int32_t>;
  EXPECT_EQ(proc.sweep(), (Pids{10, 11}));
  // No pid handed out since: /proc is not listed, so a folder that appears
  // regardless is not met. (An ended process drops out because the kernel
  // refuses to read its kept file, which a saved folder cannot show; the
  // live test below does.)
  proc.process(12, 12);
  EXPECT_EQ(proc.sweep(), (Pids{10, 11}));
  // Pids 12 to 15 handed out: 12 is a process, 13 a thread of 10 (which
  // /proc opens but does not list), 14 and 15 show nothing yet.
  proc.process(13, 10);
  proc.handedOut(15);
  EXPECT_EQ(proc.sweep(), (Pids{10, 11, 12}));
  // 14's fork was under way: it is looked at once more and found.
  proc.process(14, 14);
  EXPECT_EQ(proc.sweep(), (Pids{10, 11, 12, 14}));
  // 15 was looked at twice; it shows only once /proc is listed again,
  // at most fifteen sweeps on, when 11 is found ended.
  proc.process(15, 15);
  proc.remove(11);
  proc.remove(13);
  bool found = false;
  for (int i = 0; i < 15 && !found; ++i) found = proc.sweep() == Pids{10, 12, 14, 15};
  EXPECT_TRUE(found);
  // Many pids handed out at once: /proc is listed.
  proc.process(40, 40);
  proc.handedOut(200);
  EXPECT_EQ(proc.sweep(), (Pids{10, 12, 14, 15, 40}));
  // The numbering went round: /proc is listed.
  proc.process(5, 5);
  proc.handedOut(6);
  EXPECT_EQ(proc.sweep(), (Pids{5, 10, 12, 14, 15, 40}));
}

TEST(ProcessCounters, SweepsFollowProcessesAndThreadsLive) {
  // On the live /proc, whether the sweep lists it or looks at the pids
  // handed out: a new child shows, a new thread does not, an ended child
  // drops out.
  ProcessSweep sweep(ReadingRoots{});
  const auto all = [](std::uint32_t) { return true; };
  const auto has = [&](pid_t pid) {
    const auto swept = sweep.read(all, [](std::uint32_t) { return false; });
    return std::any_of(swept.value().begin(), swept.value().end(), [&](const auto& process) { return process.pid == pid; });
  };
  const auto self = ::getpid();
  EXPECT_TRUE(has(self));
  const pid_t child = ::fork();
  if (child == 0) {
    ::pause();
    ::_exit(0);
  }
  ASSERT_GT(child, 0);
  std::atomic<pid_t> thread{0};
  std::promise<void> done;
  std::thread worker([&] {
    thread = static_cast<pid_t>(::gettid());
    done.get_future().wait();
  });
  while (thread == 0) std::this_thread::yield();
  EXPECT_TRUE(has(child));
  EXPECT_FALSE(has(thread));
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_FALSE(has(child));
  EXPECT_TRUE(has(self));
  done.set_value();
  worker.join();
}

TEST(ProcessCounters, SweepListsAProcOfAnotherNamespaceEveryTime) {
  TemporaryFolder machine;
  // "self" here is another process: loadavg counts another namespace's pids.
  makeLinkAt(machine / "proc/self", std::to_string(::getpid() + 1));
  machine.file("proc/loadavg", "0.01 0.02 0.03 1/90 11\n");
  machine.file("proc/10/stat", statLine(10, "p10", 1, 100));
  ProcessSweep sweep({machine / "proc", machine / "sys"}, 64);
  const auto all = [](std::uint32_t) { return true; };
  EXPECT_EQ(sweep.read(all, all)->size(), 1u);
  machine.file("proc/11/stat", statLine(11, "p11", 1, 110));
  EXPECT_EQ(sweep.read(all, all)->size(), 2u);
}

TEST(ProcessCounters, ReadsThisProcessLive) {
  const ReadingRoots roots;
  const auto program = processProgram(roots, static_cast<std::int32_t>(::getpid()));
  ASSERT_TRUE(program);
  EXPECT_TRUE(program->ends_with("PlatformTests")) << *program;
  EXPECT_FALSE(processProgram(roots, -1));
}

}  // namespace
}  // namespace ostrin::platform
