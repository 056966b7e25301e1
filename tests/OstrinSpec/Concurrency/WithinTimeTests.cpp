#include "OstrinSpec/Concurrency/WithinTime.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace ostrin {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Slow work the test controls: it waits until let go, then records that it
// ran to its end. Everything it touches is shared, as the work outlives the
// call that started it.
struct HeldWork {
  std::shared_ptr<std::promise<void>> letGo = std::make_shared<std::promise<void>>();
  std::shared_ptr<std::promise<void>> ended = std::make_shared<std::promise<void>>();
  std::shared_future<void> held = letGo->get_future().share();

  auto work(std::string value) const {
    return [value, held = held, ended = ended] {
      held.wait();
      ended->set_value();
      return value;
    };
  }

  // Lets the work go and checks that it had not been interrupted.
  void finish() const {
    letGo->set_value();
    EXPECT_EQ(ended->get_future().wait_for(10s), std::future_status::ready);
  }
};

TEST(WithinTime, WorkThatComesFirstGivesItsResultWithoutWaitingForTheLimit) {
  const auto start = Clock::now();
  EXPECT_EQ(WithinTime::answer(1h, [] { return std::string("three groups"); }), "three groups");
  const auto moved = WithinTime::answer(1h, [] { return std::make_unique<int>(42); });
  ASSERT_TRUE(moved && *moved);
  EXPECT_EQ(**moved, 42);
  EXPECT_LT(Clock::now() - start, 10s);
}

TEST(WithinTime, WorkSlowerThanTheLimitGivesNoneAndRunsOnToItsEnd) {
  for (const auto limit : {20ms, 0ms, -5ms}) {
    const HeldWork slow;
    EXPECT_EQ(WithinTime::answer(limit, slow.work("late")), std::nullopt) << limit.count();
    slow.finish();
  }
}

TEST(WithinTime, StoppedCallerGetsNoneAtOnceWhileTheWorkGoesOn) {
  for (const bool stoppedBefore : {true, false}) {
    const HeldWork slow;
    std::stop_source stop;
    if (stoppedBefore) stop.request_stop();
    std::jthread stopper([&stop] {
      std::this_thread::sleep_for(20ms);
      stop.request_stop();
    });
    const auto start = Clock::now();
    EXPECT_EQ(WithinTime::answer(1h, slow.work("late"), stop.get_token()), std::nullopt) << stoppedBefore;
    EXPECT_LT(Clock::now() - start, 10s);
    EXPECT_TRUE(stop.stop_requested());
    slow.finish();
  }
}

TEST(WithinTime, WorkThatThrowsGivesNone) {
  const auto start = Clock::now();
  EXPECT_EQ(WithinTime::answer(1h, []() -> int { throw std::runtime_error("no disk"); }), std::nullopt);
  EXPECT_LT(Clock::now() - start, 10s);
}

TEST(WithinTime, WorkAndLimitEndingTogetherAnswerOnceWithEitherValue) {
  // Whichever takes the latch answers; a second answer would break the
  // one-shot delivery and end the program.
  for (int round = 0; round < 200; ++round) {
    const auto limit = std::chrono::microseconds(round % 50);
    const auto result = WithinTime::answer(limit, [round] { return round; });
    if (result) {
      EXPECT_EQ(*result, round);
    }
  }
}

}  // namespace
}  // namespace ostrin
