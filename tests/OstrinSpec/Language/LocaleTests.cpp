#include "OstrinSpec/Language/Locale.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace ostrin {
namespace {

TEST(Locale, SplitsLanguageAndRegion) {
  struct Case {
    const char* identifier;
    const char* language;
    std::optional<std::string> region;
  };
  const Case cases[] = {
      {"en_US", "en", "US"},      {"de_CH", "de", "CH"}, {"fr", "fr", std::nullopt},
      {"sr_Latn_RS", "sr", "RS"}, {"en-GB", "en", "GB"}, {"", "", std::nullopt},
  };
  for (const auto& c : cases) {
    const Locale locale{c.identifier};
    EXPECT_EQ(locale.languageCode(), c.language) << c.identifier;
    EXPECT_EQ(locale.regionCode(), c.region) << c.identifier;
  }
}

TEST(Locale, InEnglishKeepsTheRegionAndPreferencesAndReplacesTheLanguage) {
  struct Case {
    const char* given;
    const char* english;
  };
  const Case cases[] = {
      {"en_US", "en_US"},
      {"en_GB", "en_GB"},
      {"en_Latn_IN@calendar=indian", "en_Latn_IN@calendar=indian"},
      {"de_DE", "en_DE"},
      {"de_DE@calendar=buddhist;fw=tue;hours=h12;measure=ussystem;numbers=arab;currency=USD;timezone=Asia/Tokyo",
       "en_DE@calendar=buddhist;currency=USD;fw=tue;hours=h12;measure=ussystem;numbers=arab;timezone=Asia/Tokyo"},
      {"de-DE-u-ca-buddhist", "en_DE@calendar=buddhist"},
      {"sr_Latn_RS", "en_RS"},
      {"de_DE_1901", "en_DE"},
      {"fr", "en"},
      {"ja@calendar=japanese", "en@calendar=japanese"},
      {"", "en"},
  };
  for (const auto& c : cases) EXPECT_EQ(Locale{c.given}.inEnglish(), Locale{c.english}) << c.given;
}

TEST(Locale, DistanceTextUsesTheRoadUnitsOfTheRegion) {
  struct Case {
    double metres;
    const char* locale;
    const char* text;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {1000, "en_US", "0.62 mi"}, {3, "en_US", "10 ft"},    {0, "en_US", "0 ft"},      {-3, "en_US", "0 ft"},
      {nan, "en_US", "0 ft"},     {150, "en_GB", "150 yd"}, {25000, "en_GB", "16 mi"}, {1234.5, "de_DE", "1,2 km"},
      {150, "de_DE", "150 m"},    {-3, "de_DE", "0 m"},     {1234.5, "fr", "1.2 km"},  {25000, "de_CH", "25 km"},
  };
  for (const auto& c : cases) EXPECT_EQ(distanceText(c.metres, Locale{c.locale}), c.text) << c.metres << c.locale;
}

TEST(Locale, LocalCurrencyCode) {
  struct Case {
    const char* locale;
    const char* code;
  };
  const Case cases[] = {
      {"de_DE", "EUR"}, {"en_US", "USD"}, {"ja_JP", "JPY"}, {"de_CH", "CHF"}, {"de_CH@currency=EUR", "EUR"},
      {"fr", ""},       {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(localCurrencyCode(Locale{c.locale}), c.code) << c.locale;
}

}  // namespace
}  // namespace ostrin
