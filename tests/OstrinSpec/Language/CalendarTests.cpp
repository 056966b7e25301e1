#include "OstrinSpec/Language/Locale.hpp"
#include "UtcDates.hpp"

#include <gtest/gtest.h>
#include <unicode/calendar.h>
#include <unicode/locid.h>

#include <chrono>
#include <memory>

namespace ostrin {
namespace {

using namespace std::chrono;
using Unit = Calendar::Unit;

const Calendar newYork{TimeZone{"America/New_York"}, Locale{"en_US"}};
// Chile moves its clocks at midnight: on 3 September 2023 the day began at 01:00.
const Calendar santiago{TimeZone{"America/Santiago"}, Locale{"es_CL"}};
const Calendar zurich{TimeZone{"Europe/Zurich"}, Locale{"de_CH"}};
// Cuba moves its clocks back to midnight: on 3 November 2024 midnight came twice.
const Calendar havana{TimeZone{"America/Havana"}, Locale{"es_CU"}};

TEST(Calendar, DaysStartAtTheirFirstMomentInTheZone) {
  struct Case {
    Calendar calendar;
    Date instant;
    Date start;
  };
  const Case cases[] = {
      {newYork, utc(2025, 3, 3, 19, 5), utc(2025, 3, 3, 5)},
      // Before midnight in New York, already the next day in UTC.
      {newYork, utc(2025, 3, 4, 2), utc(2025, 3, 3, 5)},
      {santiago, utc(2023, 9, 3, 15), utc(2023, 9, 3, 4)},
      {zurich, utc(2024, 2, 29, 23, 30), utc(2024, 2, 29, 23)},
      // Half an hour after the first midnight, the day began at that first one.
      {havana, utc(2024, 11, 3, 4, 30), utc(2024, 11, 3, 4)},
      {havana, utc(2024, 11, 3, 15), utc(2024, 11, 3, 4)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.calendar.startOfDay(c.instant), c.start);
}

TEST(Calendar, MovesByCalendarUnits) {
  struct Case {
    Calendar calendar;
    Unit unit;
    int amount;
    Date from;
    Date to;
  };
  const Case cases[] = {
      // A day across the spring clock change keeps noon.
      {newYork, Unit::day, 1, utc(2025, 3, 8, 17), utc(2025, 3, 9, 16)},
      {newYork, Unit::day, -1, utc(2025, 3, 9, 16), utc(2025, 3, 8, 17)},
      {newYork, Unit::week, -1, utc(2025, 3, 12, 16), utc(2025, 3, 5, 17)},
      // A month from the 31st ends on the last day of the shorter month.
      {zurich, Unit::month, 1, utc(2025, 1, 31, 11), utc(2025, 2, 28, 11)},
      {zurich, Unit::year, 1, utc(2024, 2, 29, 11), utc(2025, 2, 28, 11)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.calendar.adding(c.unit, c.amount, c.from), c.to);
}

TEST(Calendar, GivesNoDateBeyondWhatADateHolds) {
  EXPECT_EQ(newYork.adding(Unit::year, 1000, utc(2025, 3, 3)), std::nullopt);
  EXPECT_EQ(newYork.adding(Unit::year, -1000, utc(2025, 3, 3)), std::nullopt);
  EXPECT_EQ(newYork.interval(Unit::year, Date::max()), std::nullopt);
}

TEST(Calendar, WeeksBeginOnTheLocalesFirstWeekday) {
  // Wednesday 5 March 2025, noon in UTC.
  const Date wednesday = utc(2025, 3, 5, 12);
  for (const char* identifier : {"en_US", "en_GB", "de_DE", "ar_EG"}) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::Calendar> icuCalendar(icu::Calendar::createInstance(icu::Locale(identifier), status));
    ASSERT_TRUE(U_SUCCESS(status));
    // ICU counts Sunday as 1; chrono counts it as 0.
    const weekday first{static_cast<unsigned>(icuCalendar->getFirstDayOfWeek() - 1)};
    const sys_days wednesdayDay = floor<days>(wednesday);
    const sys_days start = wednesdayDay - (weekday{wednesdayDay} - first);

    const Calendar calendar{TimeZone{"UTC"}, Locale{identifier}};
    const auto week = calendar.interval(Unit::week, wednesday);
    ASSERT_TRUE(week) << identifier;
    EXPECT_EQ(week->start, Date{start}) << identifier;
    EXPECT_EQ(week->end, Date{start + days{7}}) << identifier;
  }
}

TEST(Calendar, IntervalsRunFromTheFirstMomentOfTheUnitToThatOfTheNext) {
  struct Case {
    Calendar calendar;
    Unit unit;
    Date instant;
    DateInterval interval;
  };
  const Case cases[] = {
      {newYork, Unit::day, utc(2025, 3, 9, 16), {utc(2025, 3, 9, 5), utc(2025, 3, 10, 4)}},
      {newYork, Unit::month, utc(2024, 2, 29, 4), {utc(2024, 2, 1, 5), utc(2024, 3, 1, 5)}},
      // March holds the clock change: it ends an hour earlier in UTC than it began.
      {newYork, Unit::month, utc(2025, 3, 31, 12), {utc(2025, 3, 1, 5), utc(2025, 4, 1, 4)}},
      {zurich, Unit::year, utc(2023, 6, 1), {utc(2022, 12, 31, 23), utc(2023, 12, 31, 23)}},
      {santiago, Unit::month, utc(2023, 9, 10), {utc(2023, 9, 1, 4), utc(2023, 10, 1, 3)}},
      {havana, Unit::day, utc(2024, 11, 2, 15), {utc(2024, 11, 2, 4), utc(2024, 11, 3, 4)}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.calendar.interval(c.unit, c.instant), c.interval);
}

TEST(Calendar, MakesDatesOnlyForDaysThatExist) {
  EXPECT_EQ(zurich.date(2023, 1, 1), utc(2022, 12, 31, 23));
  EXPECT_EQ(zurich.date(2024, 2, 29), utc(2024, 2, 28, 23));
  EXPECT_EQ(santiago.date(2023, 9, 3), utc(2023, 9, 3, 4));
  EXPECT_EQ(havana.date(2024, 11, 3), utc(2024, 11, 3, 4));
  EXPECT_EQ(zurich.date(2023, 2, 29), std::nullopt);
  EXPECT_EQ(zurich.date(2023, 13, 1), std::nullopt);
  EXPECT_EQ(zurich.date(2023, 0, 1), std::nullopt);
  EXPECT_EQ(zurich.date(2023, 4, 31), std::nullopt);
}

TEST(Calendar, ReadsTheYearAndMonthInTheZone) {
  EXPECT_EQ(newYork.yearMonth(utc(2025, 1, 1, 3)), (Calendar::YearMonth{2024, 12}));
  EXPECT_EQ(zurich.yearMonth(utc(2024, 12, 31, 23, 30)), (Calendar::YearMonth{2025, 1}));
}

}  // namespace
}  // namespace ostrin
