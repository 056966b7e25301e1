#include "Platform/Readings/ProcessCounters.hpp"
#include "TemporaryFolder.hpp"

#include <unistd.h>

#include <filesystem>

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

TEST(ProcessCounters, ReadsThisProcessLive) {
  const ReadingRoots roots;
  const auto program = processProgram(roots, static_cast<std::int32_t>(::getpid()));
  ASSERT_TRUE(program);
  EXPECT_TRUE(program->ends_with("PlatformTests")) << *program;
  EXPECT_FALSE(processProgram(roots, -1));
}

}  // namespace
}  // namespace ostrin::platform
