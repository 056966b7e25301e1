#include "OstrinEngine/TaskRun/Budget.hpp"
#include "OstrinEngine/Kernel/EngineLimits.hpp"
#include "OstrinEngine/Driver/Stop.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace ostrin::engine {
namespace {

using namespace std::chrono_literals;

TEST(Budget, FollowsTheModelsContextAtThreeCharactersATokenWithAFloorOf2048Tokens) {
  struct Case {
    std::int64_t tokens;
    Budget expected;
  };
  const Case cases[] = {
      {4096, {2211, 3684, 1842}},
      {2048, {1104, 1842, 921}},
      {1000, {1104, 1842, 921}},
      {0, {1104, 1842, 921}},
      {8192, {4422, 7371, 3684}},
  };
  for (const auto& c : cases) EXPECT_EQ(Budget::forContext(c.tokens), c.expected) << c.tokens;
  EXPECT_EQ(Budget{}, Budget::forContext(4096));
}

TEST(Budget, HalvesEachPartRoundingDown) {
  EXPECT_EQ((Budget{2211, 3684, 1842}.halved()), (Budget{1105, 1842, 921}));
}

TEST(EngineLimits, DifferOnAnyOneField) {
  const EngineLimits live{6, 2, 10, 20, 300s, 40, 3};
  EngineLimits longer = live;
  longer.wallTime = 301s;
  EXPECT_NE(live, longer);
  EXPECT_NE(std::hash<EngineLimits>{}(live), std::hash<EngineLimits>{}(longer));
  EXPECT_EQ(live, (EngineLimits{6, 2, 10, 20, 300s, 40, 3}));
}

TEST(Stop, CarriesItsCaseAndText) {
  const Stop limit = Stop::timeLimit();
  ASSERT_TRUE(limit.is<Stop::Limit>());
  EXPECT_STREQ(limit.what(), "the time limit");
  EXPECT_TRUE(Stop::cancelled().is<Stop::Cancelled>());
  EXPECT_NE(Stop::unable("x"), Stop::failed("x"));
  EXPECT_EQ(Stop::declined("no").as<Stop::Declined>()->text, "no");
}

}  // namespace
}  // namespace ostrin::engine
