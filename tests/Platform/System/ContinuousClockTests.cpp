#include "Platform/System/ContinuousClock.hpp"

#include <gtest/gtest.h>

#include <time.h>

#include <thread>

namespace ostrin::platform {
namespace {

using namespace std::chrono_literals;

ContinuousClock::time_point bootTime() {
  timespec reading{};
  clock_gettime(CLOCK_BOOTTIME, &reading);
  return ContinuousClock::time_point(std::chrono::seconds(reading.tv_sec) + std::chrono::nanoseconds(reading.tv_nsec));
}

TEST(ContinuousClock, ReadsTheClockThatCountsTimeAsleep) {
  const auto before = bootTime();
  const auto now = ContinuousClock::now();
  const auto after = bootTime();
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
}

TEST(ContinuousClock, SleepEndsAtTheDeadlineOrWhenStopped) {
  struct Case {
    const char* name;
    std::chrono::milliseconds fromNow;
    bool stoppedBefore;
    bool reachesDeadline;
  };
  const Case cases[] = {
      {"deadline passed", -5ms, false, true},
      {"deadline now", 0ms, false, true},
      {"short wait", 20ms, false, true},
      {"stopped before a long wait", 1h, true, false},
      {"stopped before a passed deadline", -5ms, true, false},
  };
  for (const auto& c : cases) {
    std::stop_source stop;
    if (c.stoppedBefore) stop.request_stop();
    const auto deadline = ContinuousClock::now() + c.fromNow;
    EXPECT_EQ(sleepUntil(deadline, stop.get_token()), c.reachesDeadline) << c.name;
    if (c.reachesDeadline) {
      EXPECT_GE(ContinuousClock::now(), deadline) << c.name;
    }
  }
}

TEST(ContinuousClock, StopFromAnotherThreadEndsALongSleep) {
  std::stop_source stop;
  const auto start = ContinuousClock::now();
  std::jthread stopper([&stop] {
    std::this_thread::sleep_for(20ms);
    stop.request_stop();
  });
  EXPECT_FALSE(sleepUntil(start + 1h, stop.get_token()));
  EXPECT_LT(ContinuousClock::now() - start, 10s);
}

}  // namespace
}  // namespace ostrin::platform
