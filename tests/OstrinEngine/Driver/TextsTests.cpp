#include "DriverHarness.hpp"

#include "OstrinEngine/Answers/LookUp.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace ostrin::engine {
namespace {

TEST(LookUpDates, AreWrittenWithTheDayTheMonthsNameAndTheYearInTheLocalesOrder) {
  const Date date = std::chrono::sys_days(std::chrono::year(2026) / 12 / 17) + 23h;
  EXPECT_EQ(LookUp::dateText(date, {"en_US"}, {"UTC"}), "December 17, 2026");
  EXPECT_EQ(LookUp::dateText(date, {"en_GB"}, {"UTC"}), "17 December 2026");
  EXPECT_EQ(LookUp::dateText(date, {"en_GB"}, {"Asia/Tokyo"}), "18 December 2026");
}

TEST(LookUpDates, KeepEachLocalesOrderAndEachCallersZoneFromEveryThread) {
  const Date date = std::chrono::sys_days(std::chrono::year(2026) / 12 / 17) + 23h;
  const struct {
    const char* locale;
    const char* zone;
    const char* text;
  } cases[] = {{"en_US", "Asia/Tokyo", "December 18, 2026"},
               {"en_GB", "UTC", "17 December 2026"},
               {"en_US", "UTC", "December 17, 2026"},
               {"de_DE", "Asia/Tokyo", "18. Dezember 2026"}};
  std::vector<std::vector<std::string>> seen(4);
  {
    std::vector<std::jthread> threads;
    for (auto& texts : seen) {
      threads.emplace_back([&] {
        for (int round = 0; round < 3; ++round) {
          for (const auto& c : cases) texts.push_back(LookUp::dateText(date, {c.locale}, {c.zone}));
        }
      });
    }
  }
  for (const auto& texts : seen) {
    ASSERT_EQ(texts.size(), 12u);
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i], cases[i % 4].text) << cases[i % 4].locale;
  }
}

TEST(PartsLookups, FindToolsByNameDomainAndSourceLeavingForbiddenOnesOutWhereAsked) {
  const auto first = describedTool("look_up", "web", RiskTier::read, {Effect::network}, WebSource::facts);
  const auto twin = describedTool("look_up", "web", RiskTier::read, {Effect::network}, WebSource::facts);
  const auto banned = describedTool("weather", "web", RiskTier::forbidden, {Effect::network}, WebSource::weather);
  const auto allowed = describedTool("forecast", "web", RiskTier::read, {Effect::network}, WebSource::weather);
  const auto lone = describedTool("wipe", "storage", RiskTier::forbidden, {Effect::deletes});
  TemporaryFolder home;
  const Parts parts = testParts(home.path(), nullptr, {first, twin, banned, allowed, lone});
  EXPECT_EQ(parts.tool("look_up"), first);
  EXPECT_EQ(parts.tool("weather"), banned);
  EXPECT_EQ(parts.tool("Look_up"), nullptr);
  EXPECT_EQ(parts.toolsInDomain("web"), (std::vector<std::shared_ptr<Tool>>{first, twin, allowed}));
  EXPECT_TRUE(parts.toolsInDomain("storage").empty());
  EXPECT_EQ(parts.toolForSource(WebSource::weather), allowed);
  EXPECT_EQ(parts.toolForSource(WebSource::openWeb), nullptr);
}

}  // namespace
}  // namespace ostrin::engine
