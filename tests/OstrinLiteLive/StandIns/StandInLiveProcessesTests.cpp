#include "OstrinLiteLive/StandIns/StandInLiveProcesses.hpp"

#include "OstrinLiteLive/StandIns/StandInProcesses.hpp"

#include <gtest/gtest.h>

namespace ostrin::live {
namespace {

// The made-up busy Mac stands in for the live control underneath.
std::shared_ptr<StandInProcesses> busyUnderneath() {
  return std::make_shared<StandInProcesses>(LoadScene::busy, std::nullopt, std::set<std::string>{});
}

TEST(StandInLiveProcesses, WithNothingAllowedListsNothingAndActsOnNothing) {
  const auto live = busyUnderneath();
  StandInLiveProcesses limited({}, live);
  const auto whole = live->readLoad(1, {});
  const auto reading = limited.readLoad(1, {});
  ASSERT_TRUE(reading.has_value());
  EXPECT_TRUE(reading->processes.empty());
  EXPECT_TRUE(reading->apps.empty());
  // The totals stay the whole computer's.
  EXPECT_EQ(reading->processor, whole->processor);
  EXPECT_EQ(reading->memoryUsed, whole->memoryUsed);
  EXPECT_EQ(limited.isInBackground(6120, 1120), std::nullopt);
  EXPECT_THROW(limited.setBackground(6120, 1120, true), ProcessControlFailure);
  EXPECT_FALSE(limited.quitApp(live->record().apps[1], {}));
  EXPECT_TRUE(live->record().events.empty());
}

TEST(StandInLiveProcesses, ActsOnAnAllowedProcessExactlyAsTheLiveControlDoes) {
  const auto live = busyUnderneath();
  StandInLiveProcesses limited({6120, 612, 160}, live);
  const auto reading = limited.readLoad(1, {});
  std::vector<std::int32_t> pids;
  for (const auto& process : reading->processes) pids.push_back(process.pid);
  EXPECT_EQ(pids, (std::vector<std::int32_t>{6120, 160, 612}));
  ASSERT_EQ(reading->apps.size(), 1u);
  EXPECT_EQ(reading->apps[0].name, "Google Chrome");

  limited.setBackground(6120, 1120, true);
  EXPECT_EQ(limited.isInBackground(6120, 1120), true);
  // The live control's own refusal of the window server comes through.
  EXPECT_THROW(limited.setBackground(160, 160, true), ProcessControlFailure);
  EXPECT_THROW(limited.setBackground(6120, 1, true), ProcessControlFailure);
  EXPECT_TRUE(limited.quitApp(live->record().apps[1], {}));
  EXPECT_EQ(live->record().quit(), std::vector<std::string>{"Google Chrome"});
}

}  // namespace
}  // namespace ostrin::live
