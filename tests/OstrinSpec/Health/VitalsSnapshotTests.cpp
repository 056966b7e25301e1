#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Health/VitalsSnapshot.hpp"
#include "ByteSizes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unordered_set>

namespace ostrin {
namespace {

using Snapshot = VitalsSnapshot;


Snapshot bareSnapshot() {
  Snapshot s;
  s.at = *dateFromISOText("2026-03-02T09:00:00.25Z");
  s.cpu = {0.25, {0.5, 0}, {Snapshot::CoreKind::performance, Snapshot::CoreKind::efficiency}, 1, 1};
  s.memory = {16 * GiB, 8 * GiB, 6 * GiB, 1 * GiB, GiB / 2, 0, Snapshot::Pressure::warning};
  s.disk = {500'000'000'000, 120'000'000'000};
  s.power = {false, std::nullopt, std::nullopt, true, std::nullopt};
  s.thermal = Snapshot::Thermal::fair;
  s.network = {1500.5, 200};
  s.uptimeSeconds = 86400;
  return s;
}

const char* bareText =
    R"({"at":"2026-03-02T09:00:00.25Z",)"
    R"("cpu":{"total":0.25,"perCore":[0.5,0],"kinds":["performance","efficiency"],"performanceCores":1,)"
    R"("efficiencyCores":1},)"
    R"("memory":{"totalBytes":17179869184,"usedBytes":8589934592,"appBytes":6442450944,"wiredBytes":1073741824,)"
    R"("compressedBytes":536870912,"swapUsedBytes":0,"pressure":"warning"},)"
    R"("disk":{"totalBytes":500000000000,"availableBytes":120000000000},)"
    R"("power":{"hasBattery":false,"onAC":true},"thermal":"fair",)"
    R"("network":{"bytesInPerSecond":1500.5,"bytesOutPerSecond":200},"uptimeSeconds":86400,"topProcesses":[]})";

std::string withKey(std::string_view text, std::string_view key, std::string_view value) {
  JSONValue::Object members = *JSONValue::parse(text).objectValue();
  members.insert_or_assign(std::string(key), JSONValue::parse(value));
  return encodedText(JSONValue(members));
}

std::string withoutKey(std::string_view text, std::string_view key) {
  JSONValue::Object members = *JSONValue::parse(text).objectValue();
  members.erase(std::string(key));
  return encodedText(JSONValue(members));
}

TEST(VitalsSnapshot, AReadingWithoutItsOptionalPartsLeavesTheirKeysOut) {
  EXPECT_EQ(encodedText(bareSnapshot()), bareText);
  EXPECT_EQ(decodedFromText<Snapshot>(bareText), bareSnapshot());
  // null reads as absent, and unknown keys are ignored.
  EXPECT_EQ(decodedFromText<Snapshot>(withKey(withKey(bareText, "gpu", "null"), "extra", "[1]")), bareSnapshot());
}

TEST(VitalsSnapshot, AFullReadingHasItsJSONFormAndReadsBackEqual) {
  Snapshot s = bareSnapshot();
  s.gpu = 0.125;
  s.power = {true, 0.8, false, false,
             Snapshot::Power::Battery{812, 8694, 7000, 0.805, Snapshot::Power::Battery::Condition::serviceRecommended,
                                      "Service Recommended", -7.5, 240, std::nullopt, 96}};
  s.topProcesses = {{412, "Safari", 150, 2 * GiB, false}, {-1, "kernel_task", 12.5, 0, true}};
  s.heaviestProcesses = std::vector<Snapshot::Process>{{412, "Safari", 150, 2 * GiB, false}};
  s.awake = Snapshot::Awake{
      {{"Music", 501, true, {"playing audio"}, false, dateFromISOText("2026-03-02T08:00:00Z"), false, "coreaudiod"},
       {"Ostrin", 77, true, {}, true, std::nullopt, true, std::nullopt}},
      10,
      std::nullopt};
  s.apps = std::vector<Snapshot::AppUsage>{{"Safari", 412, true, 5, 180.5, 3 * GiB, false, 2.5, 1000, std::nullopt}};
  s.diskActivity = Snapshot::DiskActivity{4096, 0};
  const std::string text = encodedText(s);
  EXPECT_EQ(
      text,
      R"({"at":"2026-03-02T09:00:00.25Z",)"
      R"("cpu":{"total":0.25,"perCore":[0.5,0],"kinds":["performance","efficiency"],"performanceCores":1,)"
      R"("efficiencyCores":1},)"
      R"("memory":{"totalBytes":17179869184,"usedBytes":8589934592,"appBytes":6442450944,"wiredBytes":1073741824,)"
      R"("compressedBytes":536870912,"swapUsedBytes":0,"pressure":"warning"},)"
      R"("disk":{"totalBytes":500000000000,"availableBytes":120000000000},)"
      R"("power":{"hasBattery":true,"charge":0.8,"isCharging":false,"onAC":false,)"
      R"("battery":{"cycleCount":812,"designCapacity":8694,"fullChargeCapacity":7000,"health":0.805,)"
      R"("condition":"serviceRecommended","conditionWords":"Service Recommended","watts":-7.5,)"
      R"("minutesToEmpty":240,"adapterWatts":96}},)"
      R"("thermal":"fair","gpu":0.125,"network":{"bytesInPerSecond":1500.5,"bytesOutPerSecond":200},)"
      R"("uptimeSeconds":86400,)"
      R"("topProcesses":[{"pid":412,"name":"Safari","cpuPercent":150,"memoryBytes":2147483648,)"
      R"("memoryIsResident":false},{"pid":-1,"name":"kernel_task","cpuPercent":12.5,"memoryBytes":0,)"
      R"("memoryIsResident":true}],)"
      R"("heaviestProcesses":[{"pid":412,"name":"Safari","cpuPercent":150,"memoryBytes":2147483648,)"
      R"("memoryIsResident":false}],)"
      R"("awake":{"holders":[{"name":"Music","pid":501,"isApp":true,"reasons":["playing audio"],)"
      R"("keepsDisplayOn":false,"since":"2026-03-02T08:00:00Z","isOstrin":false,"through":"coreaudiod"},)"
      R"({"name":"Ostrin","pid":77,"isApp":true,"reasons":[],"keepsDisplayOn":true,"isOstrin":true}],)"
      R"("sleepMinutes":10},)"
      R"("apps":[{"name":"Safari","pid":412,"isApp":true,"processes":5,"cpuPercent":180.5,"memoryBytes":3221225472,)"
      R"("memoryIsResident":false,"energyWatts":2.5,"diskReadPerSecond":1000}],)"
      R"("diskActivity":{"readPerSecond":4096,"writtenPerSecond":0}})");
  EXPECT_EQ(decodedFromText<Snapshot>(text), s);
}

TEST(VitalsSnapshot, ReadingRefusesMissingRequiredKeysWrongTypesAndUnknownWords) {
  struct Case {
    const char* what;
    std::string text;
    bool reads;
  };
  const Case cases[] = {
      {"no top processes", withoutKey(bareText, "topProcesses"), false},
      {"no apps", withoutKey(bareText, "apps"), true},
      {"no thermal state", withoutKey(bareText, "thermal"), false},
      {"thermal serious", withKey(bareText, "thermal", R"("serious")"), true},
      {"thermal with a capital", withKey(bareText, "thermal", R"("Serious")"), false},
      {"thermal hot", withKey(bareText, "thermal", R"("hot")"), false},
      {"negative byte count", withKey(bareText, "disk", R"({"totalBytes":-1,"availableBytes":0})"), false},
      {"fractional byte count", withKey(bareText, "disk", R"({"totalBytes":1.5,"availableBytes":0})"), false},
      {"unknown core kind",
       withKey(bareText, "cpu",
               R"({"total":0,"perCore":[0],"kinds":["turbo"],"performanceCores":0,"efficiencyCores":0})"),
       false},
      {"a battery holding only its condition",
       withKey(bareText, "power", R"({"hasBattery":true,"onAC":false,"battery":{"condition":"normal"}})"), true},
      {"a battery without its condition",
       withKey(bareText, "power", R"({"hasBattery":true,"onAC":false,"battery":{"cycleCount":3}})"), false},
      {"a holder without isOstrin",
       withKey(bareText, "awake",
               R"({"holders":[{"name":"a","pid":1,"isApp":false,"reasons":[],"keepsDisplayOn":false}]})"),
       false},
      {"a holder without since and through",
       withKey(bareText, "awake",
               R"({"holders":[{"name":"a","pid":1,"isApp":false,"reasons":[],"keepsDisplayOn":false,)"
               R"("isOstrin":false}]})"),
       true},
      {"a process id beyond 32 bits",
       withKey(bareText, "topProcesses",
               R"([{"pid":4294967296,"name":"a","cpuPercent":0,"memoryBytes":0,"memoryIsResident":false}])"),
       false},
      {"a date as a number", withKey(bareText, "at", "794307600"), false},
  };
  for (const auto& c : cases) {
    if (c.reads) {
      EXPECT_NO_THROW(decodedFromText<Snapshot>(c.text)) << c.what;
    } else {
      EXPECT_THROW(decodedFromText<Snapshot>(c.text), CodingError) << c.what;
    }
  }
  Snapshot::Power::Battery onlyCondition;
  onlyCondition.condition = Snapshot::Power::Battery::Condition::normal;
  EXPECT_EQ(decodedFromText<Snapshot>(cases[9].text).power.battery, onlyCondition);
}

TEST(VitalsSnapshot, WhetherTheBatteryChargesHasThreeStates) {
  const std::pair<std::optional<bool>, const char*> cases[] = {
      {std::nullopt, R"({"hasBattery":true,"onAC":true})"},
      {false, R"({"hasBattery":true,"isCharging":false,"onAC":true})"},
      {true, R"({"hasBattery":true,"isCharging":true,"onAC":true})"},
  };
  for (const auto& [charging, text] : cases) {
    const Snapshot::Power power{true, std::nullopt, charging, true, std::nullopt};
    EXPECT_EQ(encodedText(power), text);
    EXPECT_EQ(decodedFromText<Snapshot::Power>(text), power);
  }
}

TEST(VitalsSnapshot, ANumberThatIsNotFiniteCannotBeWritten) {
  Snapshot s = bareSnapshot();
  s.gpu = std::numeric_limits<double>::quiet_NaN();
  EXPECT_THROW(encodedText(s), CodingError);
  s.gpu.reset();
  s.network.bytesInPerSecond = std::numeric_limits<double>::infinity();
  EXPECT_THROW(encodedText(s), CodingError);
}

TEST(VitalsSnapshot, ReadingsCompareAndHashFieldByField) {
  Snapshot plus = bareSnapshot();
  plus.cpu.total = 0.0;
  Snapshot minus = plus;
  minus.cpu.total = -0.0;
  EXPECT_EQ(plus, minus);
  EXPECT_EQ(std::hash<Snapshot>{}(plus), std::hash<Snapshot>{}(minus));

  Snapshot notANumber = bareSnapshot();
  notANumber.gpu = std::nan("");
  EXPECT_NE(notANumber, notANumber);

  const Snapshot::Process safari{412, "Safari", 1, 0, false};
  Snapshot::Process renamed = safari;
  renamed.name = "Safari Web Content";
  EXPECT_NE(safari, renamed);

  Snapshot later = bareSnapshot();
  later.at += std::chrono::milliseconds(1);
  Snapshot withoutApps = bareSnapshot();
  Snapshot noApps = bareSnapshot();
  noApps.apps = std::vector<Snapshot::AppUsage>{};
  const std::unordered_set<Snapshot> readings{bareSnapshot(), later, withoutApps, noApps};
  EXPECT_EQ(readings.size(), 3U);
}

}  // namespace
}  // namespace ostrin
