#include "OstrinEngine/Answers/MacStateWords.hpp"

#include "MacReading.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

TEST(MacStateWords, WritesPercentagesListsAndCores) {
  const std::pair<double, const char*> percents[] = {{0.755, "76%"}, {0.004, "0%"},  {0.995, "100%"}, {1.3, "100%"},
                                                     {-0.2, "0%"},   {0.125, "13%"}, {0.5, "50%"}};
  for (const auto& [fraction, text] : percents) EXPECT_EQ(MacStateWords::percent(fraction), text) << fraction;
  EXPECT_EQ(MacStateWords::list({}), "");
  EXPECT_EQ(MacStateWords::list({"A"}), "A");
  EXPECT_EQ(MacStateWords::list({"A", "B"}), "A and B");
  EXPECT_EQ(MacStateWords::list({"A", "B", "C"}), "A, B and C");
  const std::pair<double, const char*> cores[] = {{30, "about half a core"}, {69.9, "about half a core"},
                                                  {70, "about one core"},   {149.9, "about one core"},
                                                  {150, "about 2 cores"},   {250, "about 3 cores"},
                                                  {0, "about half a core"}};
  for (const auto& [share, text] : cores) EXPECT_EQ(MacStateWords::cores(share), text) << share;
}

TEST(MacStateWords, WritesLengthsOfTime) {
  const std::pair<double, const char*> durations[] = {
      {0, "1 minute"},       {119, "1 minute"},         {120, "2 minutes"},        {3599, "59 minutes"},
      {3600, "1 hour"},      {7200, "2 hours"},         {86399, "23 hours"},       {86400, "1 day"},
      {90000, "1 day and 1 hour"}, {172799, "1 day and 23 hours"}, {172800, "2 days"},
      {180000, "2 days and 2 hours"}, {266400, "3 days"}, {-5, "1 minute"}};
  for (const auto& [seconds, text] : durations) EXPECT_EQ(MacStateWords::duration(seconds), text) << seconds;
  const std::pair<std::int64_t, const char*> minutes[] = {{1, "1 minute"},   {45, "45 minutes"},  {60, "1 hour"},
                                                          {90, "90 minutes"}, {120, "2 hours"},   {150, "2 hours 30 minutes"},
                                                          {181, "3 hours 1 minute"}, {61, "61 minutes"}};
  for (const auto& [count, text] : minutes) EXPECT_EQ(MacStateWords::minutes(count), text) << count;
}

TEST(MacStateWords, WritesWattsByteCountsAndRates) {
  EXPECT_EQ(MacStateWords::watts(12.4), "12 W");
  EXPECT_EQ(MacStateWords::watts(12.5), "13 W");
  EXPECT_EQ(MacStateWords::watts(3.4), "3.4 W");
  EXPECT_EQ(MacStateWords::watts(0.1), "0.1 W");
  const std::pair<std::uint64_t, const char*> files[] = {
      {0, "0 bytes"},           {1, "1 byte"},         {999, "999 bytes"},  {1000, "1 KB"},
      {100'000, "100 KB"},      {1'500'000, "1.5 MB"}, {25'000'000, "25 MB"}, {1'234'567'890, "1.23 GB"},
      {19'000'000'000, "19 GB"}, {2'000'000'000'000, "2 TB"}};
  for (const auto& [bytes, text] : files) EXPECT_EQ(MacStateWords::fileBytes(bytes), text) << bytes;
  const std::pair<std::uint64_t, const char*> memories[] = {
      {0, "Zero KB"}, {512, "512 bytes"}, {2048, "2 KB"}, {8 * gibibyte, "8 GB"}, {3 * gibibyte / 2, "1.5 GB"},
      {1536ULL * 1024, "1.5 MB"}};
  for (const auto& [bytes, text] : memories) EXPECT_EQ(MacStateWords::memoryBytes(bytes), text) << bytes;
  EXPECT_EQ(MacStateWords::rate(25'000'000), "25 MB/s");
  EXPECT_EQ(MacStateWords::rate(100'000.9), "100 KB/s");
  EXPECT_EQ(MacStateWords::rate(-5), "0 bytes/s");
}

TEST(MacStateRanking, RanksAppsOrMergedProcesses) {
  VitalsSnapshot snapshot = calmMac();
  snapshot.topProcesses = {process("Safari", 30, 100, 1), process("Mail", 40, 50, 2), process("safari", 20, 100, 3)};
  // Without apps (or with an empty list) the processes are merged by name.
  for (const bool emptyApps : {false, true}) {
    if (emptyApps) snapshot.apps = std::vector<VitalsSnapshot::AppUsage>{};
    const auto ranked = MacStateRanking::byProcessor(snapshot);
    ASSERT_EQ(ranked.size(), 2U);
    EXPECT_EQ(ranked[0].name, "Safari");
    EXPECT_EQ(ranked[0].pid, 1);
    EXPECT_EQ(ranked[0].cpuPercent, 50);
    EXPECT_EQ(ranked[0].memoryBytes, 200U);
    EXPECT_EQ(ranked[1].name, "Mail");
  }
  snapshot.apps = {app("Zed", 10, 5), app("Ostrin", 90, 50), app("Ostrin Web", 10, 40), app("Ostrinator", 5, 0),
                   app("Alpha", 10, 5)};
  const auto names = [](const std::vector<VitalsSnapshot::Process>& list) {
    std::vector<std::string> result;
    for (const auto& entry : list) result.push_back(entry.name);
    return result;
  };
  EXPECT_EQ(names(MacStateRanking::byProcessor(snapshot)),
            (std::vector<std::string>{"Ostrin", "Alpha", "Ostrin Web", "Zed", "Ostrinator"}));
  EXPECT_EQ(names(MacStateRanking::othersByProcessor(snapshot)), (std::vector<std::string>{"Alpha", "Zed", "Ostrinator"}));
  EXPECT_EQ(names(MacStateRanking::byMemory(snapshot)), (std::vector<std::string>{"Ostrin", "Ostrin Web", "Alpha", "Zed"}));
}

TEST(MacStateRanking, CountsAHeavyProcessAlreadyAmongTheTopOnce) {
  VitalsSnapshot snapshot = calmMac();
  snapshot.topProcesses = {process("Xcode", 100, 3 * gibibyte, 7), process("idle", 1, 0, 8)};
  snapshot.heaviestProcesses = {{process("Xcode", 100, 3 * gibibyte, 7), process("Photos", 0, 5 * gibibyte, 9)}};
  const auto ranked = MacStateRanking::byMemory(snapshot);
  ASSERT_EQ(ranked.size(), 2U);
  EXPECT_EQ(ranked[0].name, "Photos");
  EXPECT_EQ(ranked[1].name, "Xcode");
  EXPECT_EQ(ranked[1].memoryBytes, 3 * gibibyte);
}

}  // namespace
}  // namespace ostrin::engine
