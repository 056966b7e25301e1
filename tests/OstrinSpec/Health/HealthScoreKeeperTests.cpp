#include "OstrinSpec/Health/HealthScoreKeeper.hpp"

#include <gtest/gtest.h>

namespace ostrin {
namespace {

using namespace std::chrono_literals;

constexpr std::uint64_t keeperGiB = 1024ull * 1024 * 1024;

// A calm machine with nothing to mark down, at a fixed moment.
VitalsSnapshot keeperCalm(Date at) {
  VitalsSnapshot s;
  s.at = at;
  s.cpu.total = 0.2;
  s.memory.totalBytes = 16 * keeperGiB;
  s.memory.usedBytes = 8 * keeperGiB;
  s.disk.totalBytes = 1000;
  s.disk.availableBytes = 250;
  return s;
}

// 9% of the disk free (15 points) and swap worth `swapPoints` more.
VitalsSnapshot keeperLoaded(Date at, double swapPoints) {
  auto s = keeperCalm(at);
  s.disk.availableBytes = 90;
  s.memory.swapUsedBytes = static_cast<std::uint64_t>(swapPoints / 10 * static_cast<double>(4 * keeperGiB));
  return s;
}

const Date keeperStart = Date(std::chrono::seconds(1'800'000'000));

TEST(HealthScoreKeeper, ShowsTheFirstScoreAndLooksAgainOnlyAfterTheInterval) {
  HealthScoreKeeper keeper;
  const auto first = keeper.update(keeperCalm(keeperStart));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->value, 100);
  EXPECT_EQ(keeper.looked, keeperStart);
  // A second later nothing is shown, though the reading joins the history.
  EXPECT_FALSE(keeper.update(keeperLoaded(keeperStart + 1s, 0)));
  EXPECT_EQ(keeper.shown->value, 100);
  EXPECT_EQ(keeper.looked, keeperStart);
  EXPECT_EQ(keeper.samples.size(), 2u);
  // A jump of more than a point shows at the next look.
  const auto jumped = keeper.update(keeperLoaded(keeperStart + 2950ms, 0));
  ASSERT_TRUE(jumped);
  EXPECT_EQ(jumped->value, 85);
}

TEST(HealthScoreKeeper, OnePointMovesOnlyWhenTheExactScoreIsFarEnough) {
  struct KeeperCase {
    double swapPoints;
    std::optional<std::int64_t> shownAfter;
  };
  // Shown 80; the new score is 79 with an exact 79.3 (0.7 away) or 79.2
  // (0.8 away).
  const KeeperCase cases[] = {{5.7, std::nullopt}, {5.8, 79}};
  for (const auto& c : cases) {
    HealthScoreKeeper keeper;
    keeper.update(keeperLoaded(keeperStart, 5));
    ASSERT_EQ(keeper.shown->value, 80);
    const auto moment = keeperStart + 3s;
    const auto shown = keeper.update(keeperLoaded(moment, c.swapPoints));
    EXPECT_EQ(shown ? std::optional<std::int64_t>(shown->value) : std::nullopt, c.shownAfter) << c.swapPoints;
    EXPECT_EQ(keeper.shown->value, c.shownAfter.value_or(80)) << c.swapPoints;
    EXPECT_EQ(keeper.looked, moment) << c.swapPoints;
  }
}

TEST(HealthScoreKeeper, SameValueShowsWhenTheReasonsChanged) {
  HealthScoreKeeper keeper;
  keeper.update(keeperLoaded(keeperStart, 5));
  // Still 80, but the swap line names another amount.
  const auto changed = keeper.update(keeperLoaded(keeperStart + 3s, 5.2));
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->value, 80);
  EXPECT_FALSE(keeper.update(keeperLoaded(keeperStart + 6s, 5.2)));
}

TEST(HealthScoreKeeper, KeepsAMinuteOfSamplesAndRestartsAfterAnEarlierReading) {
  HealthScoreKeeper keeper;
  keeper.update(keeperCalm(keeperStart));
  keeper.update(keeperCalm(keeperStart + 1ms));
  keeper.update(keeperCalm(keeperStart + 60s));
  ASSERT_EQ(keeper.samples.size(), 3u);
  keeper.update(keeperCalm(keeperStart + 60001ms));
  ASSERT_EQ(keeper.samples.size(), 3u);
  EXPECT_EQ(keeper.samples.front().at, keeperStart + 1ms);
  // A reading dated before the last sample starts the history anew and is
  // shown at once.
  const auto earlier = keeper.update(keeperLoaded(keeperStart, 0));
  ASSERT_TRUE(earlier);
  EXPECT_EQ(earlier->value, 85);
  ASSERT_EQ(keeper.samples.size(), 1u);
  EXPECT_EQ(keeper.looked, keeperStart);
}

TEST(HealthScoreKeeper, SettlingShowsTheBalancedValueAtOnce) {
  HealthScoreKeeper keeper;
  keeper.update(keeperCalm(keeperStart));
  keeper.update(keeperCalm(keeperStart + 1s));
  const auto full = keeper.settle(100, keeperLoaded(keeperStart + 2s, 0));
  EXPECT_EQ(full.value, 100);
  EXPECT_DOUBLE_EQ(full.exact, 100);
  EXPECT_TRUE(full.penalties.empty());
  ASSERT_EQ(keeper.samples.size(), 1u);
  EXPECT_EQ(keeper.looked, keeperStart + 2s);
  const auto kept = keeper.settle(85, keeperLoaded(keeperStart + 2s, 0));
  EXPECT_EQ(kept.value, 85);
  ASSERT_EQ(kept.penalties.size(), 1u);
  EXPECT_EQ(kept.penalties[0].kind, HealthScore::Penalty::Kind::disk);
  EXPECT_EQ(keeper.samples.size(), 1u);
  // The wait for the next look starts from the settling reading.
  EXPECT_FALSE(keeper.update(keeperLoaded(keeperStart + 4s, 0)));
}

}  // namespace
}  // namespace ostrin
