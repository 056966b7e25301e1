#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Health/VitalsSample.hpp"
#include "ByteSizes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <unordered_set>

namespace ostrin {
namespace {

using Core = VitalsSnapshot::CoreKind;
const double notANumber = std::nan("");

VitalsSnapshot reading(double total, std::uint64_t used, std::uint64_t physical) {
  VitalsSnapshot s;
  s.at = *dateFromISOText("2026-03-02T09:00:00Z");
  s.cpu.total = total;
  s.memory.usedBytes = used;
  s.memory.totalBytes = physical;
  s.memory.pressure = VitalsSnapshot::Pressure::critical;
  s.thermal = VitalsSnapshot::Thermal::serious;
  return s;
}

TEST(VitalsSample, ProcessorAndMemorySharesAreClampedToWhole) {
  struct Case {
    double total;
    std::uint64_t used;
    std::uint64_t physical;
    double cpu;
    double memory;
  };
  const Case cases[] = {
      {0.5, 4 * GiB, 16 * GiB, 0.5, 0.25},
      {1.2, 12 * GiB, 8 * GiB, 1, 1},
      {-0.1, 8 * GiB, 0, 0, 0},
      {notANumber, 0, 0, 0, 0},
      {1, 16 * GiB, 16 * GiB, 1, 1},
      {0, 0, 16 * GiB, 0, 0},
  };
  for (const auto& c : cases) {
    const auto sample = VitalsSample::fromSnapshot(reading(c.total, c.used, c.physical));
    EXPECT_EQ(sample.cpu, c.cpu) << c.total;
    EXPECT_EQ(sample.memory, c.memory) << c.used << " of " << c.physical;
    // Where no core kind is known, the performance share is the whole processor's.
    EXPECT_EQ(sample.performance, c.cpu) << c.total;
  }
}

TEST(VitalsSample, ThePerformanceShareIsTheMeanOfThePerformanceCores) {
  struct Case {
    const char* what;
    double total;
    std::vector<double> perCore;
    std::vector<Core> kinds;
    double share;
  };
  const Case cases[] = {
      {"two of four",
       0.9,
       {0.2, 0.4, 0.9, 0.1},
       {Core::efficiency, Core::efficiency, Core::performance, Core::performance},
       0.5},
      {"kinds unknown", 0.3, {0.2, 0.4}, {Core::unknown, Core::unknown}, 0.3},
      {"kinds unknown, load over whole", 1.7, {1, 1}, {Core::unknown, Core::unknown}, 1},
      {"no cores", -2, {}, {}, 0},
      {"fewer kinds than cores", 0.1, {0.6, 0.8, 0.0, 0.0}, {Core::performance, Core::performance}, 0.7},
      {"fewer cores than kinds", 0.1, {0.6}, {Core::efficiency, Core::performance}, 0.1},
      {"a core beyond whole", 0, {1.6, 1.0}, {Core::performance, Core::performance}, 1},
      {"a core that is not a number", 0.4, {notANumber, 0.2}, {Core::performance, Core::performance}, 0},
  };
  for (const auto& c : cases) {
    VitalsSnapshot s = reading(c.total, 0, 0);
    s.cpu.perCore = c.perCore;
    s.cpu.kinds = c.kinds;
    EXPECT_DOUBLE_EQ(VitalsSample::performanceShare(s.cpu), c.share) << c.what;
    EXPECT_DOUBLE_EQ(VitalsSample::fromSnapshot(s).performance.value_or(-1), c.share) << c.what;
  }
}

TEST(VitalsSample, ASampleCarriesTheReadingsTimePressureAndHeat) {
  const VitalsSnapshot s = reading(0.5, 1, 4);
  const VitalsSample sample = VitalsSample::fromSnapshot(s);
  EXPECT_EQ(sample,
            (VitalsSample{s.at, 0.5, 0.25, 0.5, VitalsSnapshot::Pressure::critical, VitalsSnapshot::Thermal::serious}));
  const char* text = R"({"at":"2026-03-02T09:00:00Z","cpu":0.5,"memory":0.25,"performance":0.5,"pressure":"critical",)"
                     R"("thermal":"serious"})";
  EXPECT_EQ(encodedText(sample), text);
  EXPECT_EQ(decodedFromText<VitalsSample>(text), sample);
}

TEST(VitalsSample, OnlyTimeProcessorAndMemoryAreRequired) {
  const char* bare = R"({"at":"2026-03-02T09:00:00Z","cpu":0.1,"memory":0.2})";
  const auto sample = decodedFromText<VitalsSample>(bare);
  EXPECT_EQ(sample, (VitalsSample{*dateFromISOText("2026-03-02T09:00:00Z"), 0.1, 0.2, std::nullopt, std::nullopt,
                                  std::nullopt}));
  EXPECT_EQ(encodedText(sample), bare);
  EXPECT_EQ(decodedFromText<VitalsSample>(
                R"({"at":"2026-03-02T09:00:00Z","cpu":0.1,"memory":0.2,"pressure":null,"thermal":null})"),
            sample);
  const char* refused[] = {
      R"({"cpu":0.1,"memory":0.2})",
      R"({"at":"2026-03-02T09:00:00Z","memory":0.2})",
      R"({"at":"2026-03-02T09:00:00Z","cpu":0.1})",
      R"({"at":"2026-03-02T09:00:00Z","cpu":0.1,"memory":0.2,"thermal":"warm"})",
      R"({"at":"2026-03-02T09:00:00Z","cpu":0.1,"memory":0.2,"pressure":"serious"})",
      R"({"at":"2026-03-02T09:00:00Z","cpu":"0.1","memory":0.2})",
  };
  for (const char* text : refused) EXPECT_THROW(decodedFromText<VitalsSample>(text), CodingError) << text;
}

TEST(VitalsSample, SamplesCompareAndHashByEveryField) {
  const VitalsSample a{*dateFromISOText("2026-03-02T09:00:00Z"), 0.1, 0.2, std::nullopt, std::nullopt, std::nullopt};
  VitalsSample pressured = a;
  pressured.pressure = VitalsSnapshot::Pressure::normal;
  VitalsSample hot = a;
  hot.thermal = VitalsSnapshot::Thermal::nominal;
  const std::unordered_set<VitalsSample> samples{a, pressured, hot, a};
  EXPECT_EQ(samples.size(), 3U);
}

}  // namespace
}  // namespace ostrin
