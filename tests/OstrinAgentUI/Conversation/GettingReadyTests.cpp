#include "OstrinAgentUI/Conversation/GettingReady.hpp"
#include "OstrinSpec/Runs/AgentAvailability.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace ostrin {
namespace {

using namespace std::chrono_literals;

class MemorySettings final : public SettingsValues {
 public:
  std::optional<std::string> value(std::string_view key) const override {
    const auto found = values.find(std::string(key));
    return found == values.end() ? std::nullopt : std::optional(found->second);
  }
  void setValue(std::string_view key, const std::string& value) override { values[std::string(key)] = value; }
  void removeValue(std::string_view key) override { values.erase(std::string(key)); }
  std::map<std::string, std::string> values;
};

const Date readyNow = std::chrono::sys_days{std::chrono::year{2026} / 12 / 18} + 1h;

}  // namespace

TEST(GettingReady, TheStartIsKeptForTwoDaysAndThenRenewed) {
  MemorySettings settings;
  EXPECT_EQ(GettingReady::gettingReadySince(readyNow, settings), readyNow);
  EXPECT_EQ(downloadingText(GettingReady::gettingReadySince(readyNow + 5min, settings), readyNow + 5min),
            "Downloading for 5 minutes");
  EXPECT_EQ(GettingReady::gettingReadySince(readyNow + 47h, settings), readyNow);
  EXPECT_EQ(GettingReady::gettingReadySince(readyNow + 48h, settings), readyNow + 48h);

  const auto later = std::chrono::duration_cast<std::chrono::seconds>((readyNow + 1h).time_since_epoch()).count();
  for (const std::string& stored : std::vector<std::string>{"tomorrow", "", std::to_string(later)}) {
    settings.values[std::string(GettingReady::key)] = stored;
    EXPECT_EQ(GettingReady::gettingReadySince(readyNow, settings), readyNow) << stored;
  }
  GettingReady::forgetGettingReadySince(settings);
  EXPECT_TRUE(settings.values.empty());
}

}  // namespace ostrin
