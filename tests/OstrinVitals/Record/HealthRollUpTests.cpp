#include "OstrinVitals/Record/HealthRollUp.hpp"

#include <gtest/gtest.h>

namespace ostrin::vitals {
namespace {

using namespace std::chrono_literals;

HealthPoint minute(int index, double cpu) {
  HealthPoint point;
  point.start = Date(std::chrono::seconds(1'800'000'000 + index * 60));
  point.seconds = 60;
  point.cpu = cpu;
  point.cpuPeak = cpu + 0.1;
  point.memory = 0.5;
  point.memoryPeak = 0.5;
  return point;
}

TEST(HealthRollUp, MeansPeaksAndWorstStates) {
  std::vector<HealthPoint> minutes;
  for (int i = 0; i < 15; ++i) minutes.push_back(minute(i, i < 10 ? 0.2 : 0.5));
  minutes[3].pressure = VitalsSnapshot::Pressure::warning;
  minutes[3].pressureShare = 1;
  minutes[4].thermal = VitalsSnapshot::Thermal::serious;
  minutes[5].diskRead = 100;
  minutes[6].diskRead = 400;
  minutes[6].seconds = 120;
  minutes[7].swapBytes = 9;
  for (int i = 0; i < 14; ++i) minutes[static_cast<std::size_t>(i)].charge = 0.5 + i * 0.01;
  const Date start = minutes[0].start;
  const auto quarter = combine(minutes, start);
  ASSERT_TRUE(quarter);
  EXPECT_EQ(quarter->start, start);
  EXPECT_DOUBLE_EQ(quarter->seconds, 960);
  // Minute 6 covers 120 s of 0.2.
  EXPECT_DOUBLE_EQ(quarter->cpu, (0.2 * 660 + 0.5 * 300) / 960);
  EXPECT_DOUBLE_EQ(quarter->cpuPeak, 0.6);
  EXPECT_EQ(quarter->pressure, VitalsSnapshot::Pressure::warning);
  EXPECT_DOUBLE_EQ(quarter->pressureShare, 60.0 / 960);
  EXPECT_EQ(quarter->thermal, VitalsSnapshot::Thermal::serious);
  // Only the minutes with a disk reading count towards its mean.
  EXPECT_DOUBLE_EQ(*quarter->diskRead, (100 * 60 + 400 * 120) / 180.0);
  EXPECT_FALSE(quarter->diskWritten);
  EXPECT_EQ(quarter->swapBytes, 9u);
  // The last minute that has a charge.
  EXPECT_DOUBLE_EQ(*quarter->charge, 0.5 + 13 * 0.01);

  auto silent = minutes;
  for (auto& point : silent) point.seconds = 0;
  EXPECT_FALSE(combine(silent, start));
  EXPECT_FALSE(combine({}, start));
}

TEST(HealthRollUp, AppsAveragedOverTheWholeSpan) {
  std::vector<HealthPoint> minutes;
  for (int i = 0; i < 15; ++i) minutes.push_back(minute(i, 0.1));
  minutes[2].apps = {{"Editor", 30, 500, 4.0}};
  minutes[3].apps = {{"Editor", 0, 900, std::nullopt}};
  const auto quarter = combine(minutes, minutes[0].start);
  ASSERT_TRUE(quarter);
  ASSERT_EQ(quarter->apps.size(), 1u);
  EXPECT_DOUBLE_EQ(quarter->apps[0].cpu, 2);
  EXPECT_EQ(quarter->apps[0].memoryBytes, 900u);
  EXPECT_DOUBLE_EQ(*quarter->apps[0].watts, 4.0 * 60 / 900);
}

TEST(HealthRollUp, KeepsTheLeadingApps) {
  std::vector<HealthPoint::App> apps;
  for (const char* name : {"l", "k", "j", "i", "h", "g", "f", "e", "d", "c", "b", "a"}) apps.push_back({name, 1, 10, std::nullopt});
  apps[0].memoryBytes = 1000;   // "l": heaviest
  apps[1].watts = 2;            // "k": most power
  apps[2].watts = 0;            // "j": no power is not power
  const auto kept = keptApps(apps);
  std::vector<std::string> names;
  for (const auto& app : kept) names.push_back(app.name);
  // Five busiest by name (all equal), the three heaviest (l, then a and b by
  // name), the one with power; busiest first, equal by name.
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d", "e", "k", "l"}));
  EXPECT_TRUE(keptApps({}).empty());
  // Equal shares by the composed name: a decomposed "É" after "F".
  const auto accented = keptApps({{"E\u0301clair", 1, 10, std::nullopt}, {"Fig", 1, 10, std::nullopt}});
  ASSERT_EQ(accented.size(), 2u);
  EXPECT_EQ(accented[0].name, "Fig");
}

TEST(HealthRollUp, AMinutesAppIsItsSumsOverTheMinute) {
  const auto app = minuteApp("Editor", AppSums{30, 900, 12, 0}, 60);
  EXPECT_EQ(app.name, "Editor");
  EXPECT_DOUBLE_EQ(app.cpu, 0.5);
  EXPECT_EQ(app.memoryBytes, 900u);
  // Power never known gives none, whatever its sum.
  EXPECT_EQ(app.watts, std::nullopt);
  EXPECT_DOUBLE_EQ(*minuteApp("Editor", AppSums{30, 900, 12, 20}, 60).watts, 0.2);
}

TEST(HealthRollUp, KeptAppsFollowProcessorMemoryAndPower) {
  struct KeptCase {
    std::string what;
    std::vector<HealthPoint::App> candidates;
    std::vector<std::string> kept;
  };
  std::vector<HealthPoint::App> twelve;
  for (int i = 0; i < 12; ++i) twelve.push_back({"app" + std::to_string(10 + i), 20.0 - i, 100, std::nullopt});
  // The heaviest is the idlest of all: it is kept for its memory, and last.
  twelve.back().memoryBytes = 5000;
  std::vector<HealthPoint::App> unpowered;
  for (int i = 0; i < 12; ++i)
    unpowered.push_back({"u" + std::to_string(10 + i), 1, std::uint64_t(100 + i), std::nullopt});
  for (const auto& c : std::vector<KeptCase>{
           {"equal processor use goes by name",
            {{"C", 10, 1, std::nullopt}, {"B", 50, 1, std::nullopt}, {"A", 50, 1, std::nullopt}},
            {"A", "B", "C"}},
           {"the heaviest with the least processor use",
            twelve,
            {"app10", "app11", "app12", "app13", "app14", "app21"}},
           {"first in every order comes once", {{"Top", 90, 9000, 30.0}, {"Low", 1, 1, std::nullopt}}, {"Top", "Low"}},
           {"without power, five busiest and three heaviest",
            unpowered,
            {"u10", "u11", "u12", "u13", "u14", "u19", "u20", "u21"}}}) {
    std::vector<std::string> names;
    for (const auto& app : keptApps(c.candidates)) names.push_back(app.name);
    EXPECT_EQ(names, c.kept) << c.what;
  }
}

TEST(HealthRollUp, EquivalentSpellingsOfAnAppAddUp) {
  std::vector<HealthPoint> minutes;
  for (int i = 0; i < 15; ++i) minutes.push_back(minute(i, 0.1));
  minutes[0].apps = {{"E\u0301clair", 30, 500, std::nullopt}};
  minutes[1].apps = {{"\u00C9clair", 30, 900, std::nullopt}};
  const auto quarter = combine(minutes, minutes[0].start);
  ASSERT_TRUE(quarter);
  ASSERT_EQ(quarter->apps.size(), 1u);
  EXPECT_EQ(quarter->apps[0].name, "E\u0301clair");
  EXPECT_DOUBLE_EQ(quarter->apps[0].cpu, 4);
  EXPECT_EQ(quarter->apps[0].memoryBytes, 900u);
}

}  // namespace
}  // namespace ostrin::vitals
