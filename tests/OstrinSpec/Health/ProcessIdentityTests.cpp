#include "OstrinSpec/Health/LoadProcess.hpp"
#include "OstrinSpec/Health/ProcessIdentity.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace ostrin {
namespace {

TEST(ProcessIdentity, IsWrittenAsIdColonStartTimeAndReadsBack) {
  const std::pair<ProcessIdentity, const char*> cases[] = {
      {{42, 700}, "42:700"},
      {{-5, 0}, "-5:0"},
      {{0, 9007199254740993ULL}, "0:9007199254740993"},
      {{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::uint64_t>::max()},
       "-2147483648:18446744073709551615"},
      {{std::numeric_limits<std::int32_t>::max(), 1}, "2147483647:1"},
  };
  for (const auto& [identity, text] : cases) {
    EXPECT_EQ(processIdentity(identity.pid, identity.started), text);
    EXPECT_EQ(processIdentity(text), identity) << text;
  }
}

TEST(ProcessIdentity, ReadingTakesTwoNonEmptyPiecesOfSignedDigitsInRange) {
  struct Case {
    const char* text;
    std::optional<ProcessIdentity> identity;
  };
  const Case cases[] = {
      {"42::700", ProcessIdentity{42, 700}},
      {"::42:700:", ProcessIdentity{42, 700}},
      {"+42:+700", ProcessIdentity{42, 700}},
      {"-0:-0", ProcessIdentity{0, 0}},
      {"007:0010", ProcessIdentity{7, 10}},
      {"42", std::nullopt},
      {"42:", std::nullopt},
      {":700", std::nullopt},
      {"42:7:00", std::nullopt},
      {"a:1", std::nullopt},
      {"42:-1", std::nullopt},
      {"", std::nullopt},
      {":", std::nullopt},
      {"-:1", std::nullopt},
      {"1:+", std::nullopt},
      {"+-1:1", std::nullopt},
      {" 42:700", std::nullopt},
      {"42:700 ", std::nullopt},
      {"42:7e2", std::nullopt},
      {"42:0x10", std::nullopt},
      {"2147483648:1", std::nullopt},
      {"-2147483649:1", std::nullopt},
      {"1:18446744073709551616", std::nullopt},
      {"\xD9\xA4\xD9\xA2:700", std::nullopt},  // Arabic-Indic digits
  };
  for (const auto& c : cases) EXPECT_EQ(processIdentity(c.text), c.identity) << c.text;
}

TEST(LoadProcess, IsNamedByItsIdAndStartTime) {
  const auto make = [](std::int32_t pid, std::uint64_t started) {
    return LoadProcess::make(pid, started, "Dropbox", "Dropbox -autostart", "/Applications/Dropbox.app/Dropbox",
                             "/Applications/Dropbox.app", true, 12.5, 1024, 0.5, false);
  };
  EXPECT_EQ(make(412, 1000).identity(), "412:1000");
  EXPECT_EQ(make(7, 0).identity(), "7:0");
  EXPECT_NE(make(7, 0).identity(), make(7, 12).identity());
  EXPECT_EQ(processIdentity(make(-3, 99).identity()), (ProcessIdentity{-3, 99}));
}

TEST(LoadProcess, TheBuilderLeavesParentJobFlagProcessorSecondsAndAgeEmpty) {
  const LoadProcess process = LoadProcess::make(412, 1000, "Dropbox", "Dropbox -autostart", "/A/Dropbox", std::nullopt,
                                                false, 12.5, 1024, std::nullopt, true);
  LoadProcess expected;
  expected.pid = 412;
  expected.started = 1000;
  expected.name = "Dropbox";
  expected.command = "Dropbox -autostart";
  expected.path = "/A/Dropbox";
  expected.isMine = false;
  expected.cpuPercent = 12.5;
  expected.memoryBytes = 1024;
  expected.isBackground = true;
  EXPECT_EQ(process, expected);
}

TEST(LoadProcess, LifetimeShareIsProcessorSecondsOverAge) {
  struct Case {
    std::optional<double> cpuSeconds;
    std::optional<double> age;
    std::optional<double> percent;
  };
  const Case cases[] = {
      {30, 600, 5},
      {90, 60, 150},
      {0, 10, 0},
      {30, 0, std::nullopt},
      {30, -5, std::nullopt},
      {std::nullopt, 600, std::nullopt},
      {30, std::nullopt, std::nullopt},
      {30, std::numeric_limits<double>::quiet_NaN(), std::nullopt},
  };
  for (const auto& c : cases) {
    LoadProcess process;
    process.cpuSeconds = c.cpuSeconds;
    process.age = c.age;
    EXPECT_EQ(process.lifetimeCPUPercent(), c.percent)
        << c.cpuSeconds.value_or(-1) << " seconds over " << c.age.value_or(-1);
  }
}

}  // namespace
}  // namespace ostrin
