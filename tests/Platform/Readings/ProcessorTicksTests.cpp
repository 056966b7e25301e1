#include "Platform/Readings/ProcessorTicks.hpp"
#include "TemporaryFolder.hpp"

#include <gtest/gtest.h>

namespace ostrin::platform {
namespace {

// Four cores, the third offline (no line): user nice system idle iowait irq softirq steal guest guest_nice.
constexpr const char* plainStat =
    "cpu  400 0 100 1000 0 0 0 0 0 0\n"
    "cpu0 100 0 25 250 0 0 0 0 0 0\n"
    "cpu1 100 0 25 250 0 0 0 0 0 0\n"
    "cpu3 200 0 50 500 0 0 0 0 0 0\n"
    "intr 12345 0 0\n"
    "ctxt 999\n";

TEST(ProcessorTicks, ParsesOnlineCoresByNumber) {
  const auto cores = parseCoreTicks(plainStat);
  ASSERT_TRUE(cores);
  ASSERT_EQ(cores->size(), 3u);
  EXPECT_EQ((*cores)[2], (CoreTicks{3, 250, 500}));
  // iowait counts as idle, irq, softirq and steal as busy; 64-bit counters.
  const auto wide = parseCoreTicks("cpu0 5000000000 1 2 10 5 3 4 6 0 0\n");
  ASSERT_TRUE(wide);
  EXPECT_EQ((*wide)[0], (CoreTicks{0, 5000000016, 15}));
  EXPECT_FALSE(parseCoreTicks("cpu  1 2 3 4\nintr 1\n"));
  EXPECT_FALSE(parseCoreTicks(""));
}

TEST(ProcessorTicks, UsageMatchesCoresByNumber) {
  const std::vector<CoreTicks> before{{0, 100, 100}, {1, 100, 100}, {3, 100, 100}};
  struct Case {
    const char* what;
    std::vector<CoreTicks> after;
    std::vector<double> perCore;
    double total;
  };
  const Case cases[] = {
      {"unchanged", before, {0, 0, 0}, 0},
      {"busy and idle", {{0, 150, 150}, {1, 200, 100}, {3, 100, 200}}, {0.5, 1, 0}, 150.0 / 300},
      // Core 1 went offline, core 2 came online: it has no earlier ticks.
      {"core came online", {{0, 110, 110}, {2, 900, 900}, {3, 110, 110}}, {0.5, 0, 0.5}, 0.5},
      // A core whose counters went down (reset) steps by 0, not by 2^64.
      {"counter went down", {{0, 50, 150}, {1, 100, 100}, {3, 100, 100}}, {0, 0, 0}, 0},
  };
  for (const auto& c : cases) {
    const auto use = processorUse(before, c.after);
    EXPECT_EQ(use.perCore, c.perCore) << c.what;
    EXPECT_DOUBLE_EQ(use.total, c.total) << c.what;
  }
}

TEST(ProcessorTicks, CoreListsAndKinds) {
  EXPECT_EQ(parseCoreList("0-3,8,10-11\n"), (std::vector<int>{0, 1, 2, 3, 8, 10, 11}));
  EXPECT_EQ(parseCoreList("5"), (std::vector<int>{5}));
  EXPECT_EQ(parseCoreList("\n"), (std::vector<int>{}));
  EXPECT_FALSE(parseCoreList("3-1"));
  EXPECT_FALSE(parseCoreList("a,b"));

  using enum CoreKindReading;
  // Hybrid: big cores 0-3, small 4-7; core 9 is in neither list.
  EXPECT_EQ(coreKinds({0, 4, 7, 9}, "0-3\n", "4-7\n"), (std::vector<CoreKindReading>{performance, efficiency, efficiency, unknown}));
  // A processor of one kind has neither list.
  EXPECT_EQ(coreKinds({0, 1}, std::nullopt, std::nullopt), (std::vector<CoreKindReading>{unknown, unknown}));
}

TEST(ProcessorTicks, ReadsSavedSamples) {
  TemporaryFolder hybrid;
  hybrid.file("proc/stat", "cpu 1 1 1 1\ncpu0 10 0 0 90\ncpu1 20 0 0 80\ncpu4 30 0 0 70\n");
  hybrid.file("sys/devices/cpu_core/cpus", "0-1\n");
  hybrid.file("sys/devices/cpu_atom/cpus", "2-5\n");
  const ReadingRoots hybridRoots{hybrid / "proc", hybrid / "sys"};
  const auto ticks = readCoreTicks(hybridRoots);
  ASSERT_TRUE(ticks);
  using enum CoreKindReading;
  EXPECT_EQ(readCoreKinds(hybridRoots, *ticks), (std::vector<CoreKindReading>{performance, performance, efficiency}));

  TemporaryFolder plain;
  plain.file("proc/stat", plainStat);
  const ReadingRoots plainRoots{plain / "proc", plain / "sys"};
  const auto plainTicks = readCoreTicks(plainRoots);
  ASSERT_TRUE(plainTicks);
  EXPECT_EQ(readCoreKinds(plainRoots, *plainTicks), (std::vector<CoreKindReading>{unknown, unknown, unknown}));

  TemporaryFolder empty;
  EXPECT_FALSE(readCoreTicks({empty / "proc", empty / "sys"}));
}

}  // namespace
}  // namespace ostrin::platform
