#include "OstrinSpec/Documents/ExpenseDays.hpp"

#include <gtest/gtest.h>

namespace ostrin {
namespace {

using Day = ExpenseDays::Day;

const Locale american{"en_US"};
const Locale british{"en_GB"};

TEST(ExpenseDays, ReadsADayFromItsText) {
  struct Case {
    const char* text;
    std::optional<Day> day;
  };
  const Case cases[] = {
      {"2026-10-01", Day{2026, 10, 1}},
      {"2026-1-5", Day{2026, 1, 5}},
      {"day-2026-10-01", Day{2026, 10, 1}},
      {"2026--10---01-", Day{2026, 10, 1}},
      {"2026-02-31", Day{2026, 2, 31}},
      {"+2026-+3-4", Day{2026, 3, 4}},
      {"2026-13-01", std::nullopt},
      {"2026-00-01", std::nullopt},
      {"2026-10-32", std::nullopt},
      {"2026-10-00", std::nullopt},
      {"10-01", std::nullopt},
      {"2026-10-01T10", std::nullopt},
      {"2026-10-01-7", std::nullopt},
      {"2026-10- 1", std::nullopt},
      {"99999999999999999999-10-01", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Day::fromText(c.text), c.day) << c.text;
}

TEST(ExpenseDays, DaysCompareByYearMonthAndDay) {
  EXPECT_LT((Day{2025, 12, 31}), (Day{2026, 1, 1}));
  EXPECT_LT((Day{2026, 1, 31}), (Day{2026, 2, 1}));
  EXPECT_LT((Day{2026, 2, 1}), (Day{2026, 2, 2}));
  EXPECT_EQ((Day{2026, 2, 2}), (Day{2026, 2, 2}));
}

TEST(ExpenseDays, DayWordsFollowTheRegion) {
  struct Case {
    const char* locale;
    Day day;
    const char* dayWords;
    const char* monthDayWords;
  };
  const Case cases[] = {
      {"en_US", {2026, 10, 1}, "October 1, 2026", "October 1"},
      {"en_GB", {2026, 10, 1}, "1 October 2026", "1 October"},
      {"de_DE", {2026, 10, 1}, "1 October 2026", "1 October"},
      {"ja_JP@calendar=japanese", {2026, 10, 1}, "October 1, 2026", "October 1"},
      // The calendar carries an impossible day over into the next month.
      {"en_US", {2026, 2, 31}, "March 3, 2026", "March 3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExpenseDays::dayWords(Locale{c.locale}, c.day), c.dayWords) << c.locale;
    EXPECT_EQ(ExpenseDays::monthDayWords(Locale{c.locale}, c.day), c.monthDayWords) << c.locale;
  }
  EXPECT_EQ(ExpenseDays::dayText("day-2026-10-01", british), "1 October 2026");
  EXPECT_EQ(ExpenseDays::dayText("2026-10", british), std::nullopt);
  // Beyond what the calendar can form: the reference date.
  EXPECT_EQ(ExpenseDays::dayWords(american, Day{5'000'000'000, 1, 1}), "January 1, 2001");
}

TEST(ExpenseDays, DayRangeText) {
  struct Case {
    std::vector<std::string> texts;
    const Locale& locale;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {{"2026-10-05", "2026-10-01", "bad"}, american, "October 1 to 5, 2026"},
      {{"2026-10-05", "2026-10-01", "bad"}, british, "1 to 5 October 2026"},
      {{"2026-10-05"}, american, "October 5, 2026"},
      {{"2026-10-05", "day-2026-10-5", "2026-10-05"}, british, "5 October 2026"},
      {{"2026-11-03", "2026-10-28"}, american, "October 28 to November 3, 2026"},
      {{"2026-11-03", "2026-10-28"}, british, "28 October to 3 November 2026"},
      {{"2026-01-02", "2025-12-30"}, american, "December 30, 2025 to January 2, 2026"},
      {{"2026-01-02", "2025-12-30"}, british, "30 December 2025 to 2 January 2026"},
      {{}, american, std::nullopt},
      {{"bad", "2026-13-01"}, british, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExpenseDays::dayRangeText(c.texts, c.locale), c.text) << c.texts.size() << c.locale.identifier;
  }
}

TEST(ExpenseDays, MonthRangeText) {
  struct Case {
    std::vector<std::string> texts;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {{"2026-10-30", "2026-10-01"}, "October 2026"},
      {{"2026-12-01", "junk", "2026-10-05"}, "October to December 2026"},
      {{"2025-12-30", "2026-01-02"}, "December 2025 to January 2026"},
      {{}, std::nullopt},
      {{"2026-10"}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpenseDays::monthRangeText(c.texts), c.text) << c.texts.size();
}

}  // namespace
}  // namespace ostrin
