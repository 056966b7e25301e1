#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Health/HealthScore.hpp"
#include "OstrinSpec/Health/LoadReading.hpp"
#include "ByteSizes.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace ostrin {
namespace {

using Kind = HealthScore::Penalty::Kind;
using Pressure = VitalsSnapshot::Pressure;
using Thermal = VitalsSnapshot::Thermal;
using Core = VitalsSnapshot::CoreKind;

// A calm laptop: quiet processor, normal memory, a quarter of the disk free, a healthy battery.
VitalsSnapshot calm() {
  VitalsSnapshot s;
  s.at = *dateFromISOText("2026-03-02T09:00:00Z");
  s.cpu.total = 0.2;
  s.memory.totalBytes = 16 * GiB;
  s.memory.usedBytes = 8 * GiB;
  s.disk.totalBytes = 1000 * GB;
  s.disk.availableBytes = 250 * GB;
  s.power.hasBattery = true;
  s.power.battery = VitalsSnapshot::Power::Battery{};
  s.power.battery->health = 0.9;
  return s;
}

VitalsSample sampleAt(const VitalsSnapshot& snapshot, int secondsBefore, std::optional<Pressure> pressure,
                      std::optional<Thermal> thermal = Thermal::nominal, double cpu = 0.2) {
  VitalsSample sample;
  sample.at = snapshot.at - std::chrono::seconds(secondsBefore);
  sample.cpu = cpu;
  sample.performance = cpu;
  sample.pressure = pressure;
  sample.thermal = thermal;
  return sample;
}

const HealthScore::Penalty* penaltyOf(const HealthScore& score, Kind kind) {
  for (const auto& penalty : score.penalties) {
    if (penalty.kind == kind) return &penalty;
  }
  return nullptr;
}

TEST(HealthScore, CalmMacScoresFullMarks) {
  const HealthScore score = HealthScore::fromSnapshot(calm(), {});
  EXPECT_EQ(score, (HealthScore{100, {}, 100}));
  auto desktop = calm();
  desktop.power = {};
  EXPECT_EQ(HealthScore::fromSnapshot(desktop, {}), (HealthScore{100, {}, 100}));
}

TEST(HealthScore, GradesTitlesAndSymbols) {
  using enum HealthScore::Grade;
  struct Case {
    std::int64_t value;
    HealthScore::Grade grade;
    std::string_view title;
  };
  const Case cases[] = {{100, excellent, "Excellent"}, {90, excellent, "Excellent"}, {89, good, "Good"}, {75, good, "Good"},
                        {74, fair, "Fair"},            {50, fair, "Fair"},            {49, poor, "Poor"}, {0, poor, "Poor"}};
  for (const auto& c : cases) {
    EXPECT_EQ(HealthScore::grade(c.value), c.grade) << c.value;
    EXPECT_EQ(HealthScore::title(c.grade), c.title) << c.value;
  }
  EXPECT_EQ(HealthScore::grade(HealthScore::fromSnapshot(calm(), {}).value), excellent);
  EXPECT_EQ(HealthScore::symbol(HealthScore::Penalty::Kind::memory), "memorychip");
  EXPECT_EQ(HealthScore::symbol(HealthScore::Penalty::Kind::heat), "thermometer.medium");
  EXPECT_EQ(HealthScore::symbol(HealthScore::Penalty::Kind::battery), "battery.75percent");
  EXPECT_EQ(encodedText(excellent), "\"excellent\"");
}

TEST(HealthScore, MemoryIsAveragedOverTheLastHalfMinute) {
  struct Case {
    Pressure now;
    std::vector<std::optional<Pressure>> earlier;  // at 10 and 20 seconds before
    std::int64_t points;
    std::string line;
  };
  const Case cases[] = {
      {Pressure::critical, {Pressure::critical, Pressure::critical}, 30, "Memory is nearly full: 8 GB of 16 GB in use"},
      {Pressure::normal, {Pressure::critical, Pressure::critical, Pressure::normal}, 15,
       "Memory was nearly full in the last half minute"},
      {Pressure::warning, {Pressure::warning, Pressure::warning}, 15, "Memory is under pressure: 8 GB of 16 GB in use"},
      {Pressure::normal, {Pressure::warning, Pressure::warning, Pressure::normal}, 8,
       "Memory was under pressure in the last half minute"},
      // A sample without a level counts as the reading's level.
      {Pressure::critical, {std::nullopt}, 30, "Memory is nearly full: 8 GB of 16 GB in use"},
  };
  for (const auto& c : cases) {
    auto snapshot = calm();
    snapshot.memory.pressure = c.now;
    std::vector<VitalsSample> history;
    int before = 10 * static_cast<int>(c.earlier.size());
    for (const auto& level : c.earlier) {
      history.push_back(sampleAt(snapshot, before, level));
      before -= 10;
    }
    const auto score = HealthScore::fromSnapshot(snapshot, history);
    const auto* memory = penaltyOf(score, Kind::memory);
    ASSERT_NE(memory, nullptr) << c.line;
    EXPECT_EQ(memory->points, c.points) << c.line;
    EXPECT_EQ(memory->line, c.line);
    EXPECT_EQ(memory->help, "Balance the load asks before quitting apps you aren't using.");
    EXPECT_EQ(memory->fix, HealthScore::Fix::balance);
  }
}

TEST(HealthScore, SamplesOutsideTheWindowsAreNotUsed) {
  auto snapshot = calm();
  // Critical more than half a minute ago (memory window) and a sample from the future.
  const std::vector<VitalsSample> history{sampleAt(snapshot, 31, Pressure::critical, Thermal::critical),
                                          sampleAt(snapshot, -5, Pressure::critical, Thermal::critical)};
  EXPECT_EQ(HealthScore::fromSnapshot(snapshot, history), (HealthScore{100, {}, 100}));
}

TEST(HealthScore, SwapCostsUpToTenPoints) {
  struct Case {
    std::uint64_t swap;
    std::uint64_t total;
    std::int64_t points;
  };
  const Case cases[] = {{4 * GiB, 16 * GiB, 10}, {2 * GiB, 16 * GiB, 5}, {8 * GiB, 16 * GiB, 10},
                        {2 * GiB, 0, 0},          {0, 16 * GiB, 0}};
  for (const auto& c : cases) {
    auto snapshot = calm();
    snapshot.memory.swapUsedBytes = c.swap;
    snapshot.memory.totalBytes = c.total;
    const auto score = HealthScore::fromSnapshot(snapshot, {});
    const auto* swap = penaltyOf(score, Kind::swap);
    if (c.points == 0) {
      EXPECT_EQ(swap, nullptr) << c.swap << " of " << c.total;
      continue;
    }
    ASSERT_NE(swap, nullptr);
    EXPECT_EQ(swap->points, c.points);
    EXPECT_EQ(swap->line.ends_with(" of memory is swapped to the disk"), true) << swap->line;
    EXPECT_EQ(swap->fix, std::nullopt);
  }
}

TEST(HealthScore, ProcessorPenaltyNamesWhatIsBusy) {
  struct Case {
    double total;
    std::vector<double> perCore;
    std::vector<Core> kinds;
    std::int64_t points;
    std::string line;
    std::string help;
  };
  const std::string efficiency = "Balance the load moves background work to the efficiency cores.";
  const std::string priority = "Balance the load gives background work a lower priority.";
  const Case cases[] = {
      {0.7, {}, {}, 5, "The processor is 70% busy", priority},
      {0.6, {}, {}, 0, "", ""},
      // Performance cores at 0.7 give 5 points, the whole at 0.8 gives 12.
      {0.8, {0.7, 0.7, 0.9, 0.9}, {Core::performance, Core::performance, Core::efficiency, Core::efficiency}, 12,
       "The processor is 80% busy", efficiency},
      // Cores and the whole processor both fully busy give 20 points each: the cores are named.
      {1, {1, 1}, {Core::performance, Core::efficiency}, 20, "The performance cores are 100% busy", efficiency},
  };
  for (const auto& c : cases) {
    auto snapshot = calm();
    snapshot.cpu.total = c.total;
    snapshot.cpu.perCore = c.perCore;
    snapshot.cpu.kinds = c.kinds;
    const auto score = HealthScore::fromSnapshot(snapshot, {});
    const auto* processor = penaltyOf(score, Kind::processor);
    if (c.points == 0) {
      EXPECT_EQ(processor, nullptr) << c.total;
      continue;
    }
    ASSERT_NE(processor, nullptr) << c.line;
    EXPECT_EQ(processor->points, c.points) << c.line;
    EXPECT_EQ(processor->line, c.line);
    EXPECT_EQ(processor->help, c.help);
    EXPECT_EQ(processor->fix, HealthScore::Fix::balance);
  }
}

TEST(HealthScore, ProcessorIsAveragedOverTheLastMinute) {
  struct Case {
    double spanSeconds;
    std::string line;
  };
  const Case cases[] = {{44.9, "The processor is 80% busy"}, {45, "The processor averaged 80% busy over the last minute"}};
  for (const auto& c : cases) {
    auto snapshot = calm();
    snapshot.cpu.total = 0.8;
    VitalsSample early;
    early.at = snapshot.at - std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                 std::chrono::duration<double>(c.spanSeconds));
    early.cpu = 0.8;
    const auto score = HealthScore::fromSnapshot(snapshot, {early});
    const auto* processor = penaltyOf(score, Kind::processor);
    ASSERT_NE(processor, nullptr);
    EXPECT_EQ(processor->line, c.line);
    EXPECT_EQ(processor->points, 10);
  }
}

TEST(HealthScore, HeatDiskAndBattery) {
  struct Case {
    Thermal thermal;
    std::uint64_t available;
    double battery;
    std::vector<HealthScore::Penalty> penalties;
  };
  const Case cases[] = {
      {Thermal::nominal, 90 * GB, 0.9,
       {{Kind::disk, 15, "Only 9% of the disk is free: 90 GB of 1 TB", "Storage shows what fills it.",
         HealthScore::Fix::storage}}},
      {Thermal::nominal, 100 * GB, 0.9,
       {{Kind::disk, 5, "10% of the disk is free: 100 GB of 1 TB", "Storage shows what fills it.",
         HealthScore::Fix::storage}}},
      {Thermal::serious, 90 * GB, 0.79,
       {{Kind::heat, 15, "Your Mac is hot, so macOS is slowing the chip to cool it", std::nullopt, std::nullopt},
        {Kind::disk, 15, "Only 9% of the disk is free: 90 GB of 1 TB", "Storage shows what fills it.",
         HealthScore::Fix::storage},
        {Kind::battery, 5, "The battery holds 79% of what it held new",
         "Balancing can't change that: only a new battery can.", std::nullopt}}},
      {Thermal::fair, 10 * GB, 0.8,
       {{Kind::disk, 25, "Only 1% of the disk is free: 10 GB of 1 TB", "Storage shows what fills it.",
         HealthScore::Fix::storage},
        {Kind::heat, 5, "Your Mac is warm", std::nullopt, std::nullopt}}},
  };
  for (const auto& c : cases) {
    auto snapshot = calm();
    snapshot.thermal = c.thermal;
    snapshot.disk.availableBytes = c.available;
    snapshot.power.battery->health = c.battery;
    const auto score = HealthScore::fromSnapshot(snapshot, {});
    EXPECT_EQ(score.penalties, c.penalties);
    std::int64_t taken = 0;
    for (const auto& penalty : c.penalties) taken += penalty.points;
    EXPECT_EQ(score.value, 100 - taken);
  }
}

TEST(HealthScore, HeatOfTheLastHalfMinuteIsRemembered) {
  auto snapshot = calm();
  const auto score = HealthScore::fromSnapshot(
      snapshot, {sampleAt(snapshot, 20, Pressure::normal, Thermal::critical), sampleAt(snapshot, 0, Pressure::normal)});
  const auto* heat = penaltyOf(score, Kind::heat);
  ASSERT_NE(heat, nullptr);
  EXPECT_EQ(heat->points, 15);
  EXPECT_EQ(heat->line, "Your Mac was hot in the last half minute");
}

TEST(HealthScore, ExactCountsAmountsTooSmallForAPenalty) {
  auto snapshot = calm();
  snapshot.memory.swapUsedBytes = 16 * GiB / 4 / 25;  // 0.4 points
  const auto score = HealthScore::fromSnapshot(snapshot, {});
  EXPECT_EQ(score.value, 100);
  EXPECT_TRUE(score.penalties.empty());
  EXPECT_NEAR(score.exact, 99.6, 1e-6);
}

TEST(HealthScore, PointsAboveAHundredGiveZero) {
  auto snapshot = calm();
  snapshot.memory.pressure = Pressure::critical;
  snapshot.thermal = Thermal::critical;
  snapshot.cpu.total = 1;
  snapshot.disk.availableBytes = 0;
  snapshot.memory.swapUsedBytes = 16 * GiB;
  const auto score = HealthScore::fromSnapshot(snapshot, {});
  EXPECT_EQ(score.value, 0);
  EXPECT_EQ(score.exact, 0);
  ASSERT_EQ(score.penalties.size(), 5U);
  EXPECT_EQ(score.penalties[0].kind, Kind::memory);
  EXPECT_EQ(score.penalties[1].kind, Kind::heat);
}

TEST(HealthScore, FixesAreTheDistinctOnesOfThePenaltiesInOrder) {
  using Fix = HealthScore::Fix;
  const auto penalty = [](Kind kind, std::optional<Fix> fix) {
    return HealthScore::Penalty{kind, 5, "Line", std::nullopt, fix};
  };
  HealthScore score;
  EXPECT_TRUE(score.fixes().empty());
  score.penalties = {penalty(Kind::heat, std::nullopt), penalty(Kind::disk, Fix::storage),
                     penalty(Kind::memory, Fix::balance), penalty(Kind::swap, std::nullopt),
                     penalty(Kind::processor, Fix::balance)};
  EXPECT_EQ(score.fixes(), (std::vector<Fix>{Fix::storage, Fix::balance}));
  score.penalties = {penalty(Kind::heat, std::nullopt), penalty(Kind::swap, std::nullopt)};
  EXPECT_TRUE(score.fixes().empty());

  auto snapshot = calm();
  snapshot.memory.pressure = Pressure::critical;
  snapshot.disk.availableBytes = 10 * GB;
  EXPECT_EQ(HealthScore::fromSnapshot(snapshot, {}).fixes(), (std::vector<Fix>{Fix::balance, Fix::storage}));
}

TEST(HealthScore, RulesRejectReadingsThatAreNotNumbers) {
  const double notANumber = std::nan("");
  EXPECT_EQ(HealthScore::corePoints(notANumber), 0);
  EXPECT_EQ(HealthScore::corePoints(-1), 0);
  EXPECT_EQ(HealthScore::corePoints(1.5), 20);
  EXPECT_EQ(HealthScore::wholePoints(notANumber), 0);
  EXPECT_EQ(HealthScore::wholePoints(1), 20);
  EXPECT_EQ(HealthScore::batteryPoints(notANumber), 0);
  EXPECT_EQ(HealthScore::batteryPoints(std::nullopt), 0);
  EXPECT_EQ(HealthScore::diskPoints(5 * GB, 0), 0);
  EXPECT_EQ(HealthScore::diskPoints(200 * GB, 100 * GB), 0);
}

TEST(HealthScore, CodesAsJSONAndBack) {
  const HealthScore score{80,
                          {{Kind::disk, 15, "Only 9% of the disk is free", "Storage shows what fills it.",
                            HealthScore::Fix::storage},
                           {Kind::heat, 5, "Your Mac is warm", std::nullopt, std::nullopt}},
                          79.5};
  const std::string text = encodedText(score);
  EXPECT_EQ(text.find("\"help\":null"), std::string::npos);
  EXPECT_NE(text.find("\"fix\":\"storage\""), std::string::npos);
  EXPECT_EQ(decodedFromText<HealthScore>(text), score);
  EXPECT_THROW(decodedFromText<HealthScore>(R"({"value":1,"penalties":[]})"), std::exception);
  EXPECT_THROW(
      decodedFromText<HealthScore>(R"({"value":1,"exact":1,"penalties":[{"kind":"fan","points":1,"line":"x"}]})"),
      std::exception);
  EXPECT_NE(std::hash<HealthScore>{}(score), std::hash<HealthScore>{}(HealthScore{80, {}, 79.5}));
}

TEST(HealthScore, ALoadReadingScoresItsOwnMomentAlone) {
  LoadReading load;
  load.processor = 1.4;
  load.memoryUsed = 6;
  load.memoryTotal = 8;
  load.pressure = VitalsSnapshot::Pressure::critical;
  load.disk = VitalsSnapshot::Disk{0, 0};
  const auto reading = HealthScore::Reading::ofLoad(load);
  // No performance figure: the processor stands in, held to 1; no swap or
  // heat figure counts as none; a disk of no size is no disk.
  EXPECT_EQ(reading.performance, 1.0);
  EXPECT_FALSE(reading.hasCoreKinds);
  EXPECT_EQ(reading.swapUsed, 0U);
  EXPECT_EQ(reading.thermal, VitalsSnapshot::Thermal::nominal);
  EXPECT_FALSE(reading.diskTotal);
  // Critical memory and a full processor, with no history to soften them.
  const auto score = HealthScore::fromReading(reading);
  EXPECT_EQ(score.value, 100 - 30 - 20);
  load.performance = 0.5;
  load.thermal = VitalsSnapshot::Thermal::serious;
  EXPECT_TRUE(HealthScore::Reading::ofLoad(load).hasCoreKinds);
  EXPECT_EQ(HealthScore::fromReading(HealthScore::Reading::ofLoad(load)).value, 100 - 30 - 15);
}

}  // namespace
}  // namespace ostrin
