#include "OstrinSpec/Language/KnownSettings.hpp"

#include <gtest/gtest.h>

namespace ostrin {
namespace {

TEST(KnownSettings, LocalesNeedALanguageWithDataAndARealRegion) {
  struct Case {
    const char* identifier;
    bool known;
  };
  const Case cases[] = {
      {"en_US", true},      {"de_CH", true},        {"fr", true},      {"sr_Latn_RS", true},
      {"es_419", true},     {"en-GB", true},        {"en_US_POSIX", true}, {"fil_PH", true},
      {"xx_YY", false},     {"en_XX", false},       {"tlh", false},    {"english", false},
      {"", false},          {"Mars/Base", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isKnownLocale(c.identifier), c.known) << c.identifier;
}

TEST(KnownSettings, ZonesAreIANANamesOrOffsetsWrittenAsICUReadsThem) {
  struct Case {
    const char* identifier;
    bool known;
  };
  const Case cases[] = {
      {"America/New_York", true}, {"Asia/Tokyo", true}, {"UTC", true},        {"GMT+5", true},
      {"Mars/Olympus", false},    {"utc", false},       {"Europe/zurich", false}, {"Etc/Unknown", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isKnownTimeZone(c.identifier), c.known) << c.identifier;
}

}  // namespace
}  // namespace ostrin
