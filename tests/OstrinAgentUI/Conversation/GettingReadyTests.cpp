#include "OstrinAgentUI/Conversation/GettingReady.hpp"
#include "OstrinSpec/Runs/AgentAvailability.hpp"
#include "MemorySettings.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace ostrin {
namespace {

using namespace std::chrono_literals;

const Date readyNow = std::chrono::sys_days{std::chrono::year{2026} / 12 / 18} + 1h;

std::string secondsOf(Date date) {
  return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count());
}

}  // namespace

TEST(GettingReady, TheStartIsKeptForTwoDaysAndThenRenewed) {
  fixtures::MemorySettings settings;
  EXPECT_EQ(GettingReady::gettingReadySince(readyNow, settings), readyNow);
  EXPECT_EQ(settings.lists[GettingReady::key], std::vector<std::string>{secondsOf(readyNow)});
  EXPECT_EQ(downloadingText(GettingReady::gettingReadySince(readyNow + 5min, settings), readyNow + 5min),
            "Downloading for 5 minutes");
  EXPECT_EQ(GettingReady::gettingReadySince(readyNow + 47h, settings), readyNow);
  EXPECT_EQ(GettingReady::gettingReadySince(readyNow + 48h, settings), readyNow + 48h);

  // Something that is no date, or a date still to come, is replaced by now.
  for (const auto& stored : std::vector<std::vector<std::string>>{
           {"tomorrow"}, {}, {secondsOf(readyNow + 1h)}, {secondsOf(readyNow), secondsOf(readyNow)}}) {
    settings.lists[GettingReady::key] = stored;
    EXPECT_EQ(GettingReady::gettingReadySince(readyNow, settings), readyNow);
  }
  GettingReady::forgetGettingReadySince(settings);
  EXPECT_TRUE(settings.lists[GettingReady::key].empty());
  // A later download counts from its own start.
  EXPECT_EQ(GettingReady::gettingReadySince(readyNow + 3h, settings), readyNow + 3h);
}

}  // namespace ostrin
