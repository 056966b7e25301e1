#include "OstrinLiteLive/StandIns/StandInVitals.hpp"

#include "OstrinLiteLive/StandIns/StandInProcesses.hpp"

#include <gtest/gtest.h>

namespace ostrin::live {
namespace {

constexpr std::uint64_t vitalsMiB = 1'048'576;

std::shared_ptr<StandInVitals> vitalsOf(LoadScene scene, std::function<bool()> keptAwake = nullptr,
                                        std::function<Date()> now = nullptr) {
  return std::make_shared<StandInVitals>(std::make_shared<StandInProcesses>(scene, std::nullopt, std::set<std::string>{}),
                                         nullptr, std::move(keptAwake), std::move(now));
}

std::vector<std::string> namesOf(const std::vector<VitalsSnapshot::Process>& processes) {
  std::vector<std::string> names;
  for (const auto& process : processes) names.push_back(process.name);
  return names;
}

TEST(StandInVitals, TheCalmMacsFirstSnapshot) {
  const VitalsSnapshot snapshot = vitalsOf(LoadScene::calm)->snapshot();
  ASSERT_EQ(snapshot.cpu.perCore.size(), 10u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(snapshot.cpu.kinds[i], VitalsSnapshot::CoreKind::efficiency);
    EXPECT_NEAR(snapshot.cpu.perCore[i], 0.18 + 7.1 / 600, 1e-12);
  }
  for (std::size_t i = 6; i < 10; ++i) {
    EXPECT_EQ(snapshot.cpu.kinds[i], VitalsSnapshot::CoreKind::performance);
    EXPECT_NEAR(snapshot.cpu.perCore[i], 0.1688125, 1e-12);
  }
  EXPECT_NEAR(snapshot.cpu.total, 0.182625, 1e-12);
  EXPECT_EQ(snapshot.memory.usedBytes, 14'900 * vitalsMiB);
  EXPECT_EQ(snapshot.memory.totalBytes, 25'769'803'776u);
  EXPECT_EQ(snapshot.memory.pressure, VitalsSnapshot::Pressure::normal);
  EXPECT_EQ(snapshot.memory.swapUsedBytes, 0u);
  EXPECT_EQ(namesOf(snapshot.topProcesses)[0], "WindowServer");
  EXPECT_EQ(namesOf(snapshot.topProcesses)[1], "Ostrin");
  EXPECT_TRUE(snapshot.topProcesses[0].memoryIsResident);
  ASSERT_TRUE(snapshot.heaviestProcesses.has_value());
  EXPECT_EQ(namesOf(*snapshot.heaviestProcesses)[0], "Xcode");
  EXPECT_EQ(namesOf(*snapshot.heaviestProcesses)[1], "Photos");
  EXPECT_FALSE(snapshot.power.hasBattery);
  EXPECT_TRUE(snapshot.power.onAC);
  EXPECT_EQ(snapshot.uptimeSeconds, 86'400);
  EXPECT_EQ(snapshot.network, VitalsSnapshot::Network{});
  EXPECT_FALSE(snapshot.gpu.has_value());
  EXPECT_FALSE(snapshot.diskActivity.has_value());
  EXPECT_FALSE(snapshot.awake.has_value());

  // Eleven rows, Google Chrome's four processes under one name first.
  ASSERT_TRUE(snapshot.apps.has_value());
  const auto& apps = *snapshot.apps;
  std::vector<std::string> order;
  for (const auto& app : apps) order.push_back(app.name);
  EXPECT_EQ(order, (std::vector<std::string>{"Google Chrome", "WindowServer", "Ostrin", "Xcode", "Dock", "FaceTime",
                                             "mds_stores", "photoanalysisd", "Mail", "Finder", "Photos"}));
  EXPECT_EQ(apps[0].processes, 4);
  EXPECT_DOUBLE_EQ(apps[0].cpuPercent, 9);
  EXPECT_EQ(apps[0].memoryBytes, 2'840 * vitalsMiB);
  EXPECT_TRUE(apps[0].isApp);
  EXPECT_TRUE(apps[1].memoryIsResident);
  for (const std::size_t systemApp : {4u, 5u, 8u, 9u, 10u}) EXPECT_FALSE(apps[systemApp].isApp) << order[systemApp];
}

TEST(StandInVitals, TheBusyMacsFirstSnapshotAndItsAppUsage) {
  const VitalsSnapshot snapshot = vitalsOf(LoadScene::busy)->snapshot();
  EXPECT_NEAR(snapshot.cpu.total, 0.544875, 1e-12);
  EXPECT_EQ(snapshot.memory.pressure, VitalsSnapshot::Pressure::warning);
  EXPECT_EQ(snapshot.memory.swapUsedBytes, 536'870'912u);
  EXPECT_EQ(snapshot.topProcesses.size(), 12u);
  EXPECT_EQ(snapshot.heaviestProcesses->size(), 12u);
  const auto busiest = namesOf(snapshot.topProcesses);
  EXPECT_EQ(std::vector<std::string>(busiest.begin(), busiest.begin() + 3),
            (std::vector<std::string>{"ffmpeg", "swift-frontend", "swift-frontend"}));

  const auto& apps = *snapshot.apps;
  ASSERT_EQ(apps.size(), 13u);
  EXPECT_EQ(apps[0].name, "swift-frontend");
  EXPECT_DOUBLE_EQ(apps[0].cpuPercent, 166);
  EXPECT_EQ(apps[0].processes, 2);
  EXPECT_FALSE(apps[0].isApp);
  EXPECT_EQ(apps[0].pid, 4520);
  EXPECT_EQ(apps[1].name, "ffmpeg");
  // The browser's first process in the reading is a renderer helper, whose
  // path holds two bundles; its row takes the app's own pid.
  EXPECT_EQ(apps[2].name, "Google Chrome");
  EXPECT_DOUBLE_EQ(apps[2].cpuPercent, 98);
  EXPECT_EQ(apps[2].pid, 612);
  EXPECT_FALSE(apps[2].isApp);
}

TEST(StandInVitals, SaysWhoKeepsTheMacAwakeOnlyWhenItCanAsk) {
  struct AwakeCase {
    std::string what;
    std::function<bool()> keptAwake;
    std::optional<std::size_t> holders;
  };
  const std::vector<AwakeCase> cases{
      {"kept awake", [] { return true; }, 1},
      {"not kept awake", [] { return false; }, 0},
      {"no one to ask", nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    const VitalsSnapshot snapshot = vitalsOf(LoadScene::calm, c.keptAwake)->snapshot();
    ASSERT_EQ(snapshot.awake.has_value(), c.holders.has_value()) << c.what;
    if (!snapshot.awake) continue;
    EXPECT_EQ(snapshot.awake->holders.size(), *c.holders) << c.what;
    EXPECT_EQ(snapshot.awake->sleepMinutes, 10);
    EXPECT_EQ(snapshot.awake->displaySleepMinutes, 5);
  }
  const auto holder = vitalsOf(LoadScene::calm, [] { return true; })->snapshot().awake->holders.front();
  EXPECT_EQ(holder.name, "Ostrin");
  EXPECT_EQ(holder.pid, 880);
  EXPECT_TRUE(holder.isOstrin);
  EXPECT_EQ(holder.reasons, std::vector<std::string>{"Ostrin is keeping this Mac awake, as you asked"});
}

TEST(StandInVitals, KeepsTheSamplesOfTheLast75Seconds) {
  Date now = Date{} + std::chrono::hours(1000);
  const Date start = now;
  auto vitals = vitalsOf(LoadScene::calm, nullptr, [&] { return now; });
  EXPECT_TRUE(vitals->recentSamples().empty());
  for (const int seconds : {0, 30, 60, 90}) {
    now = start + std::chrono::seconds(seconds);
    vitals->snapshot();
  }
  std::vector<Date> kept;
  for (const auto& sample : vitals->recentSamples()) kept.push_back(sample.at);
  EXPECT_EQ(kept, (std::vector<Date>{start + std::chrono::seconds(30), start + std::chrono::seconds(60),
                                     start + std::chrono::seconds(90)}));
}

TEST(StandInVitals, FollowsTheMadeUpProcessesAtOnce) {
  auto processes = std::make_shared<StandInProcesses>(LoadScene::busy, std::nullopt, std::set<std::string>{});
  auto vitals = std::make_shared<StandInVitals>(processes, nullptr, nullptr);
  auto stream = vitals->subscribe(std::chrono::milliseconds(100), true);
  const auto first = stream->next({});
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->memory.pressure, VitalsSnapshot::Pressure::warning);
  processes->quitApp(processes->record().apps[1], {});
  const auto second = stream->next({});
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->memory.pressure, VitalsSnapshot::Pressure::normal);
  EXPECT_EQ(vitals->recentSamples().size(), 2u);

  std::stop_source stop;
  stop.request_stop();
  EXPECT_FALSE(stream->next(stop.get_token()).has_value());
}

}  // namespace
}  // namespace ostrin::live
