#include "OstrinEngine/Answers/ArithmeticAnswer.hpp"
#include "OstrinEngine/Answers/TimeAnswers.hpp"

#include "AnswerClock.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

const TimeZone newYork{"America/New_York"};
const Locale american{"en_US"};
// Thursday 5 March 2026 in New York: 3:45 PM, and 8:00 AM.
const Date afternoon = utc(2026, 3, 5, 20, 45);
const Date morning = utc(2026, 3, 5, 13, 0);

// ICU writes a narrow no-break space before the day period.
std::string t(const std::string& clock, const char* period) {
  return clock + "\u202F" + period;
}

TEST(TimeAnswer, AnswersTheTimeTheDateAndTheYear) {
  struct Case {
    const char* request;
    std::optional<std::string> answer;
  };
  const std::string date = "Today is Thursday, March 5, 2026.";
  const Case cases[] = {
      {"what time is it", "It's " + t("3:45", "PM") + "."},
      {"time please", "It's " + t("3:45", "PM") + "."},
      {"tell me the current time", "It's " + t("3:45", "PM") + "."},
      {"what is the time in", std::nullopt},
      {"what's the date today", date},
      {"date", date},
      {"which day is it", date},
      {"what year is it", "It's 2026."},
      {"what time is it and remind me", std::nullopt},
      {"what time is it in narnia", std::nullopt},
      {"meeting time", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(timeAnswer(c.request, afternoon, newYork, american), c.answer) << c.request;
}

TEST(TimeAnswer, WritesTheTimeInThePersonsLocale) {
  EXPECT_EQ(timeAnswer("what time is it", afternoon, newYork, Locale{"en_GB"}), "It's 15:45.");
  EXPECT_EQ(timeAnswer("what time is it", afternoon, newYork, Locale{"de_CH"}), "It's 15:45.");
  EXPECT_EQ(timeAnswer("date", afternoon, newYork, Locale{"en_GB"}), "Today is Thursday, 5 March 2026.");
  // The year is the year in the person's zone: New Year in Tokyo is not yet New Year in New York.
  EXPECT_EQ(timeAnswer("what year is it", utc(2026, 1, 1, 3, 0), newYork, american), "It's 2025.");
}

TEST(TimeAnswer, GivesTheTimeInAPlaceWithTheDayWhenItDiffers) {
  struct Case {
    const char* request;
    Date now;
    std::optional<std::string> answer;
  };
  const Case cases[] = {
      {"what time is it in tokyo", afternoon, "It's " + t("5:45", "AM") + " in Tokyo, on Friday."},
      {"what time is it in tokyo", morning, "It's " + t("10:00", "PM") + " in Tokyo."},
      {"what's the time in new york city right now", afternoon, "It's " + t("3:45", "PM") + " in New York City."},
      {"what time is it in the uk", afternoon, "It's " + t("8:45", "PM") + " in The Uk."},
      {"what time is it in u.s", afternoon,
       "It's " + t("3:45", "PM") + " in New York and " + t("12:45", "PM") + " in Los Angeles."},
      {"what time is it in australia", afternoon,
       "It's " + t("7:45", "AM") + " in Sydney and " + t("4:45", "AM") + " in Perth, on Friday."},
      {"what time is it in brazil", afternoon, "It's " + t("5:45", "PM") + " in S\u00E3o Paulo."},
      {"what time is it in buenos aires", afternoon, "It's " + t("5:45", "PM") + " in Buenos Aires."},
      {"what time is it in argentina", afternoon, "It's " + t("5:45", "PM") + " in Argentina."},
      {"can you tell me the local time in nepal now", afternoon, "It's " + t("2:30", "AM") + " in Nepal, on Friday."},
  };
  for (const auto& c : cases) EXPECT_EQ(timeAnswer(c.request, c.now, newYork, american), c.answer) << c.request;
}

TEST(Zones, CountriesGiveTheirPlacesAndAliasesOverrideIdentifiers) {
  const auto us = Zones::lookUp("the U.S.");
  ASSERT_TRUE(us);
  EXPECT_EQ(*us, (std::vector<Zones::Found>{{"New York", TimeZone{"America/New_York"}},
                                            {"Los Angeles", TimeZone{"America/Los_Angeles"}}}));
  // "Portland" is also a zone of its own in Maine's sense; the alias sends it to the Pacific.
  EXPECT_EQ(Zones::lookUp("portland"), (std::vector<Zones::Found>{{"Portland", TimeZone{"America/Los_Angeles"}}}));
  EXPECT_EQ(Zones::lookUp("kiev"), (std::vector<Zones::Found>{{"Kiev", TimeZone{"Europe/Kyiv"}}}));
  EXPECT_EQ(Zones::lookUp("  Zurich "), (std::vector<Zones::Found>{{"Zurich", TimeZone{"Europe/Zurich"}}}));
  EXPECT_EQ(Zones::lookUp("narnia"), std::nullopt);
  EXPECT_EQ(Zones::lookUp(""), std::nullopt);
}

TEST(TitleCased, CapitalisesLowerCaseTextOnly) {
  EXPECT_EQ(titleCased("  new  york city "), "New York City");
  EXPECT_EQ(titleCased("the uk"), "The Uk");
  EXPECT_EQ(titleCased("McAllen"), "McAllen");
  EXPECT_EQ(titleCased("\u00E9vora"), "\u00C9vora");
  EXPECT_EQ(titleCased(""), "");
}

TEST(ArithmeticAnswer, AnswersOneOperationOrOnePercentageExactly) {
  struct Case {
    const char* request;
    std::optional<std::string> answer;
  };
  const Case cases[] = {
      {"what's 2+2", "2 + 2 is 4."},
      {"what is 2 + 2", "2 + 2 is 4."},
      {"12 x 7", "12 \u00D7 7 is 84."},
      {"12x7", "12 \u00D7 7 is 84."},
      {"12 times 7", "12 \u00D7 7 is 84."},
      {"12 multiplied by 7", "12 \u00D7 7 is 84."},
      {"3 * 4", "3 \u00D7 4 is 12."},
      {"10-3", "10 \u2212 3 is 7."},
      {"10 minus 12", "10 \u2212 12 is -2."},
      {"-5 + 3", "-5 + 3 is -2."},
      {"1 divided by 3", "1 \u00F7 3 is 0.3333."},
      {"2/3", "2 \u00F7 3 is 0.6667."},
      {"10 / 4", "10 \u00F7 4 is 2.5."},
      {"10 \u00F7 4", "10 \u00F7 4 is 2.5."},
      {"1,250 + 1", "1,250 + 1 is 1,251."},
      {"1250 divided by 4", "1,250 \u00F7 4 is 312.5."},
      {"007 + 1", "7 + 1 is 8."},
      {"0.1 + 0.2", "0.1 + 0.2 is 0.3."},
      {"15% of 80", "15% of 80 is 12."},
      {"what is 15 percent of 80", "15% of 80 is 12."},
      {"12.5 per cent of 40", "12.5% of 40 is 5."},
      {"calculate 99999999999999999999 x 99999999999999999999", std::nullopt},
      {"5 divided by 0", std::nullopt},
      {"5 / 0.000", std::nullopt},
      {"2 + 2 + 2", std::nullopt},
      {"what's 2 plus two", std::nullopt},
      {"15% off 80", std::nullopt},
      {"\u0661 + \u0662", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(arithmeticAnswer(c.request, american), c.answer) << c.request;
}

TEST(ArithmeticAnswer, WritesNumbersInTheEnglishFormOfTheLocale) {
  EXPECT_EQ(arithmeticAnswer("1234.5 + 1", Locale{"de_DE"}), "1.234,5 + 1 is 1.235,5.");
  EXPECT_EQ(arithmeticAnswer("1234.5 + 1", Locale{"en_DE"}), "1.234,5 + 1 is 1.235,5.");
  EXPECT_EQ(arithmeticAnswer("1234.5 + 1", Locale{"en_GB"}), "1,234.5 + 1 is 1,235.5.");
  // Half to even at the fourth decimal.
  EXPECT_EQ(arithmeticAnswer("0.00025 + 0", american), "0.0002 + 0 is 0.0002.");
}

// A number is read only where its marks mean one thing in the person's
// locale: commas that group in threes where a point is the decimal mark, and
// a point that cannot be grouping where a comma is. Anything else is no
// answer, never a confident wrong one.
TEST(ArithmeticAnswer, ReadsCommasAndPointsOnlyWhereTheirMeaningIsClear) {
  struct Case {
    const char* locale;
    const char* request;
    std::optional<std::string> answer;
  };
  const Case cases[] = {
      {"en_US", "0,5 + 0,25", std::nullopt},
      {"en_US", "12,34 * 2", std::nullopt},
      {"en_US", "1,2345 + 1", std::nullopt},
      {"en_US", "12, + 1", std::nullopt},
      {"en_US", "1,,250 + 1", std::nullopt},
      {"en_US", "0,500 + 1", std::nullopt},
      {"en_US", "15,5% of 80", std::nullopt},
      {"en_US", "1,250 + 1", "1,250 + 1 is 1,251."},
      {"en_US", "-1,250,000.5 + 1", "-1,250,000.5 + 1 is -1,249,999.5."},
      {"en_GB", "1,250.25 x 2", "1,250.25 × 2 is 2,500.5."},
      {"en_GB", "0,5 + 0,25", std::nullopt},
      {"de_DE", "10.000 / 4", std::nullopt},
      {"de_DE", "1.234.567 + 1", std::nullopt},
      {"de_DE", "0,5 + 0,25", std::nullopt},
      {"de_DE", "1,250 + 1", std::nullopt},
      {"de_DE", "15% of 1.000", std::nullopt},
      {"de_DE", "10000 / 4", "10.000 ÷ 4 is 2.500."},
      {"de_DE", "2.5 x 2", "2,5 × 2 is 5."},
      {"de_DE", "0.250 + 1", "0,25 + 1 is 1,25."},
      {"fr_FR", "0,5 + 0,25", std::nullopt},
      {"en_DE", "10.000 / 4", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(arithmeticAnswer(c.request, Locale{c.locale}), c.answer) << c.locale << ": " << c.request;
  }
}

}  // namespace
}  // namespace ostrin::engine
