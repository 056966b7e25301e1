#include "Platform/Readings/ProcessCounters.hpp"
#include "TemporaryFolder.hpp"

#include <unistd.h>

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

TEST(ProcessCounters, ParsesIOAndOwner) {
  EXPECT_EQ(parseProcessIO("rchar: 10\nwchar: 20\nread_bytes: 4096\nwrite_bytes: 8192\ncancelled_write_bytes: 0\n"),
            (ProcessIO{4096, 8192}));
  EXPECT_FALSE(parseProcessIO("rchar: 10\n"));
  EXPECT_EQ(parseProcessUser("Name:\tbash\nUid:\t1000\t1000\t1000\t1000\n"), 1000u);
  EXPECT_FALSE(parseProcessUser("Name:\tbash\n"));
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
  const auto process = [&](int pid, std::uint32_t user, bool withIO) {
    const std::string folder = "proc/" + std::to_string(pid);
    machine.file(folder + "/status", "Name:\tx\nUid:\t" + std::to_string(user) + "\t0\t0\t0\n");
    machine.file(folder + "/stat", statLine(pid, "p" + std::to_string(pid), pid, pid * 10));
    if (withIO) machine.file(folder + "/io", "read_bytes: 1\nwrite_bytes: 2\n");
  };
  process(10, 1000, true);
  process(11, 1000, false);
  process(12, 0, false);
  // A process that exited between its listing and its reading: only its
  // status is left.
  machine.file("proc/13/status", "Uid:\t1000\t0\t0\t0\n");
  machine.file("proc/self/status", "Uid:\t1000\t0\t0\t0\n");
  machine.file("proc/meminfo", "MemTotal: 1 kB\n");
  const ReadingRoots roots{machine / "proc", machine / "sys"};

  const auto own = readProcessCounters(roots, 1000);
  ASSERT_TRUE(own);
  ASSERT_EQ(own->size(), 2u);
  EXPECT_EQ((*own)[0].pid, 10);
  EXPECT_EQ((*own)[0].io, (ProcessIO{1, 2}));
  EXPECT_EQ((*own)[0].residentBytes, 250 * pageBytes());
  // Another user's io is not readable: absent, not zero.
  EXPECT_FALSE((*own)[1].io);
  const auto everyone = readProcessCounters(roots, std::nullopt);
  ASSERT_TRUE(everyone);
  EXPECT_EQ(everyone->size(), 3u);
  EXPECT_FALSE(readProcessCounters({machine / "nothing", machine / "sys"}, std::nullopt));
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
