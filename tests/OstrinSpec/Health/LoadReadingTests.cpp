#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Health/LoadReading.hpp"
#include "OstrinSpec/Health/ProcessControlFailure.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {

LoadApp loadAppNamed(const std::string& name, std::int32_t pid, bool isFront) {
  LoadApp app;
  app.name = name;
  app.pid = pid;
  app.started = 1000;
  app.bundle = "/Applications/" + name + ".app";
  app.isFront = isFront;
  app.memoryBytes = 1000;
  app.cpuPercent = 2.5;
  return app;
}

LoadReading loadReadingOf(std::vector<LoadApp> apps) {
  LoadReading reading;
  reading.at = Date(std::chrono::seconds(1'800'000'000));
  reading.seconds = 2;
  reading.processor = 0.5;
  reading.memoryUsed = 8;
  reading.memoryTotal = 16;
  reading.apps = std::move(apps);
  reading.ostrin = 77;
  return reading;
}

TEST(LoadReading, TheFrontAppIsTheFirstMarkedFront) {
  struct FrontCase {
    std::vector<LoadApp> apps;
    std::optional<std::string> front;
  };
  const FrontCase cases[] = {
      {{loadAppNamed("Mail", 1, false), loadAppNamed("Notes", 2, false)}, std::nullopt},
      {{loadAppNamed("Mail", 1, false), loadAppNamed("Notes", 2, true), loadAppNamed("Xcode", 3, true)}, "Notes"},
      {{}, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto front = loadReadingOf(c.apps).frontApp();
    EXPECT_EQ(front ? std::optional<std::string>(front->name) : std::nullopt, c.front);
  }
}

TEST(LoadReading, CodesEveryFieldAndLeavesOutWhatIsAbsent) {
  LoadReading reading = loadReadingOf({loadAppNamed("Mail", 1, true)});
  const auto text = encodedText(reading);
  for (const char* absent : {"performance", "efficiency", "swapUsed", "thermal", "disk", "batteryHealth"}) {
    EXPECT_EQ(text.find("\"" + std::string(absent) + "\""), std::string::npos) << absent;
  }
  EXPECT_NE(text.find("\"ostrin\":77"), std::string::npos) << text;
  EXPECT_EQ(decodedFromText<LoadReading>(text), reading);

  reading.performance = 0.42;
  reading.efficiency = 0.1;
  reading.performanceCores = 4;
  reading.efficiencyCores = 4;
  reading.pressure = VitalsSnapshot::Pressure::warning;
  reading.swapUsed = 1024;
  reading.thermal = VitalsSnapshot::Thermal::serious;
  reading.disk = VitalsSnapshot::Disk{1000, 90};
  reading.batteryHealth = 0.79;
  LoadProcess process;
  process.pid = 9;
  process.started = (std::uint64_t{1} << 60) + 1;
  process.name = "cc1plus";
  process.parent = 1;
  reading.processes = {process};
  reading.apps[0].bundleIdentifier = "com.apple.mail";
  reading.apps[0].unusedMinutes = 12.5;
  reading.apps[0].keepsAwake = true;
  reading.apps[0].started = (std::uint64_t{1} << 60) + 3;
  const auto full = encodedText(reading);
  EXPECT_NE(full.find("\"pressure\":\"warning\""), std::string::npos) << full;
  EXPECT_NE(full.find("\"thermal\":\"serious\""), std::string::npos) << full;
  EXPECT_EQ(decodedFromText<LoadReading>(full), reading);
  EXPECT_EQ(std::hash<LoadReading>{}(decodedFromText<LoadReading>(full)), std::hash<LoadReading>{}(reading));
  EXPECT_FALSE(reading.processes[0].withoutParent().parent);
  EXPECT_EQ(reading.processes[0].withoutParent().name, "cc1plus");

  // A level that names none, or a missing required key, reads as nothing.
  std::string wrongLevel = full;
  wrongLevel.replace(wrongLevel.find("\"warning\""), 9, "\"dire\"");
  EXPECT_THROW(decodedFromText<LoadReading>(wrongLevel), std::exception);
  EXPECT_THROW(decodedFromText<LoadReading>(R"({"at":0,"seconds":2})"), std::exception);
}

TEST(LoadApp, IsToldApartByItsProcessAndStart) {
  auto early = loadAppNamed("Mail", 7, false);
  early.started = 0;
  auto later = early;
  later.started = 12;
  EXPECT_EQ(early.identity(), "7:0");
  EXPECT_EQ(later.identity(), "7:12");
  EXPECT_NE(early, later);
  const std::unordered_set<LoadApp> apps{early, later, early};
  EXPECT_EQ(apps.size(), 2u);
}

TEST(ProcessControlFailure, CasesCompareByCaseAndText) {
  EXPECT_EQ(ProcessControlFailure::gone(), ProcessControlFailure::gone());
  EXPECT_NE(ProcessControlFailure::gone(), ProcessControlFailure::notAllowed());
  EXPECT_EQ(ProcessControlFailure::failed("Operation not permitted"), ProcessControlFailure::failed("Operation not permitted"));
  EXPECT_NE(ProcessControlFailure::failed("a"), ProcessControlFailure::failed("b"));
  EXPECT_STREQ(ProcessControlFailure::failed("No such process").what(), "No such process");
  const std::unordered_set<ProcessControlFailure> failures{ProcessControlFailure::gone(), ProcessControlFailure::gone(),
                                                          ProcessControlFailure::failed("x")};
  EXPECT_EQ(failures.size(), 2u);
}

}  // namespace
}  // namespace ostrin
