#include "Platform/Readings/MemoryReading.hpp"
#include "TemporaryFolder.hpp"

#include <gtest/gtest.h>

namespace ostrin::platform {
namespace {

constexpr const char* meminfo =
    "MemTotal:       16000000 kB\n"
    "MemFree:         2000000 kB\n"
    "AnonPages:       6000000 kB\n"
    "SUnreclaim:       300000 kB\n"
    "KernelStack:       20000 kB\n"
    "PageTables:        80000 kB\n"
    "SwapTotal:       8000000 kB\n"
    "SwapFree:        7000000 kB\n"
    "Zswap:            100000 kB\n"
    "HugePages_Total:       0\n";

TEST(MemoryReading, SplitsMeminfo) {
  const auto reading = memoryReading(meminfo, std::nullopt, std::nullopt);
  ASSERT_TRUE(reading);
  EXPECT_EQ(reading->totalBytes, 16000000ull * 1024);
  EXPECT_EQ(reading->appBytes, 6000000ull * 1024);
  EXPECT_EQ(reading->wiredBytes, 400000ull * 1024);
  EXPECT_EQ(reading->compressedBytes, 100000ull * 1024);
  EXPECT_EQ(reading->swapUsedBytes, 1000000ull * 1024);
  EXPECT_EQ(reading->usedBytes, 6500000ull * 1024);
  EXPECT_EQ(reading->pressure, MemoryPressureReading::normal);
  // zram adds to zswap.
  EXPECT_EQ(memoryReading(meminfo, std::nullopt, 4096)->compressedBytes, 100000ull * 1024 + 4096);
  EXPECT_EQ(parseMeminfo(meminfo).at("HugePages_Total"), 0u);
}

TEST(MemoryReading, MissingFigureIsNoReading) {
  std::string withoutStacks = meminfo;
  withoutStacks.erase(withoutStacks.find("KernelStack"), withoutStacks.find("PageTables") - withoutStacks.find("KernelStack"));
  EXPECT_FALSE(memoryReading(withoutStacks, std::nullopt, std::nullopt));
  EXPECT_FALSE(memoryReading("", std::nullopt, std::nullopt));
}

TEST(MemoryReading, PressureFromStallShares) {
  struct Case {
    const char* text;
    std::optional<MemoryPressureReading> pressure;
  };
  using enum MemoryPressureReading;
  const Case cases[] = {
      {"some avg10=0.00 avg60=0.00 avg300=0.00 total=0\nfull avg10=0.00 avg60=0.00 avg300=0.00 total=0\n", normal},
      {"some avg10=9.99 avg60=0.00 avg300=0.00 total=0\nfull avg10=0.00 avg60=0.00 avg300=0.00 total=0\n", normal},
      {"some avg10=10.00 avg60=0.00 avg300=0.00 total=0\nfull avg10=9.00 avg60=0.00 avg300=0.00 total=0\n", warning},
      {"some avg10=12.00 avg60=0.00 avg300=0.00 total=0\nfull avg10=10.00 avg60=0.00 avg300=0.00 total=0\n", critical},
      {"some avg10=40.00 avg60=0.00 avg300=0.00 total=0\n", critical},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseMemoryPressure(c.text), c.pressure) << c.text;
}

TEST(MemoryReading, ReadsSavedSamples) {
  TemporaryFolder withPressure;
  withPressure.file("proc/meminfo", meminfo);
  withPressure.file("proc/pressure/memory", "some avg10=25.00 avg60=1 avg300=1 total=9\nfull avg10=1.00 avg60=0 avg300=0 total=1\n");
  withPressure.file("sys/block/zram0/mm_stat", "  8192  2048  4096 0 4096 0 0 0 0\n");
  withPressure.file("sys/block/sda/size", "100\n");
  const auto pressed = readMemory({withPressure / "proc", withPressure / "sys"});
  ASSERT_TRUE(pressed);
  EXPECT_EQ(pressed->pressure, MemoryPressureReading::warning);
  EXPECT_EQ(pressed->compressedBytes, 100000ull * 1024 + 4096);

  // A kernel without pressure information reads as normal.
  TemporaryFolder withoutPressure;
  withoutPressure.file("proc/meminfo", meminfo);
  const auto calm = readMemory({withoutPressure / "proc", withoutPressure / "sys"});
  ASSERT_TRUE(calm);
  EXPECT_EQ(calm->pressure, MemoryPressureReading::normal);
  EXPECT_EQ(calm->compressedBytes, 100000ull * 1024);
}

}  // namespace
}  // namespace ostrin::platform
