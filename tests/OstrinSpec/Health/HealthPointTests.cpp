#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/CodingError.hpp"
#include "OstrinSpec/Health/HealthPoint.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {

HealthPoint point() {
  HealthPoint p;
  p.start = *dateFromISOText("2026-03-02T09:15:00Z");
  p.seconds = 900;
  p.cpu = 0.25;
  p.cpuPeak = 0.9;
  p.memory = 0.5;
  p.memoryPeak = 0.75;
  p.pressure = VitalsSnapshot::Pressure::warning;
  p.pressureShare = 0.1;
  p.swapBytes = 123456789012ULL;
  p.networkIn = 1000.5;
  p.networkOut = 20;
  p.thermal = VitalsSnapshot::Thermal::fair;
  p.apps = {{"Xcode", 150.5, 3000000000ULL, std::nullopt}, {"Safari", 20, 1000, 1.5}};
  return p;
}

TEST(HealthPoint, CodesItsFieldsByNameLeavingAbsentOnesOut) {
  const HealthPoint p = point();
  const auto json = encodedValue(p);
  for (const char* absent : {"diskRead", "diskWritten", "charge"}) EXPECT_EQ(json.member(absent), nullptr) << absent;
  EXPECT_EQ(json.member("pressure")->jsonText(), "\"warning\"");
  EXPECT_EQ(json.member("thermal")->jsonText(), "\"fair\"");
  EXPECT_EQ(json.member("apps")->jsonText(),
            R"([{"cpu":150.5,"memoryBytes":3000000000,"name":"Xcode"},{"cpu":20,"memoryBytes":1000,"name":"Safari","watts":1.5}])");
  EXPECT_EQ(decodedFromText<HealthPoint>(encodedText(p)), p);

  HealthPoint full = p;
  full.diskRead = 5;
  full.diskWritten = 0;
  full.charge = 0.8;
  EXPECT_EQ(decodedFromText<HealthPoint>(encodedText(full)), full);
}

TEST(HealthPoint, RefusesAPointWithoutARequiredKey) {
  const std::string text = encodedText(point());
  for (const char* key : {"apps", "seconds", "pressure", "start"}) {
    auto object = *JSONValue::parse(text).objectValue();
    object.erase(key);
    EXPECT_THROW(decodedFromText<HealthPoint>(JSONValue(object).jsonText()), CodingError) << key;
  }
  EXPECT_THROW(decodedFromText<HealthPoint>(R"({"start":"2026-03-02T09:15:00Z"})"), CodingError);
}

TEST(HealthPoint, AppsAreOrderedForEqualityAndHashing) {
  HealthPoint swapped = point();
  std::swap(swapped.apps[0], swapped.apps[1]);
  EXPECT_NE(swapped, point());
  EXPECT_EQ(std::unordered_set<HealthPoint>({point(), point(), swapped}).size(), 2U);
}

}  // namespace
}  // namespace ostrin
