#include "OstrinSpec/Language/WhenWords.hpp"
#include "UtcDates.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace ostrin {
namespace {

using namespace std::chrono;

// Monday 3 March 2025, 14:05 in New York.
const Date mondayAfternoon = utc(2025, 3, 3, 19, 5);
const TimeZone newYorkZone{"America/New_York"};

TEST(WhenWords, WritesTheFieldsInTheLocalesOrderAndTheGregorianCalendar) {
  struct Case {
    const char* locale;
    const char* time;
    const char* weekday;
    const char* shortDate;
    const char* longDate;
    const char* fullDate;
    const char* dayMonthYear;
  };
  const Case cases[] = {
      {"en_US", "2:05\u202FPM", "Monday", "Mon, Mar 3", "Monday, March 3", "Monday, March 3, 2025", "March 3, 2025"},
      {"en_GB", "14:05", "Monday", "Mon, 3 Mar", "Monday, 3 March", "Monday, 3 March 2025", "3 March 2025"},
      {"de_DE", "14:05", "Montag", "Mo., 3. März", "Montag, 3. März", "Montag, 3. März 2025", "3. März 2025"},
      {"fr_FR", "14:05", "lundi", "lun. 3 mars", "lundi 3 mars", "lundi 3 mars 2025", "3 mars 2025"},
      // Locales that prefer another calendar still get Gregorian years.
      {"th_TH", "14:05", "วันจันทร์", "จ. 3 มี.ค.", "วันจันทร์ที่ 3 มีนาคม", "วันจันทร์ที่ 3 มีนาคม 2025",
       "3 มีนาคม 2025"},
      {"ja_JP@calendar=japanese", "14:05", "月曜日", "3月3日(月)", "3月3日月曜日", "2025年3月3日月曜日",
       "2025年3月3日"},
  };
  // Twice: the second round writes with the formats the first one made.
  for (int round = 0; round < 2; ++round) {
    for (const auto& c : cases) {
      const WhenWords words{newYorkZone, Locale{c.locale}};
      EXPECT_EQ(words.time(mondayAfternoon), c.time) << c.locale;
      EXPECT_EQ(words.weekday(mondayAfternoon), c.weekday) << c.locale;
      EXPECT_EQ(words.shortDate(mondayAfternoon), c.shortDate) << c.locale;
      EXPECT_EQ(words.longDate(mondayAfternoon), c.longDate) << c.locale;
      EXPECT_EQ(words.fullDate(mondayAfternoon), c.fullDate) << c.locale;
      EXPECT_EQ(words.dayMonthYear(mondayAfternoon), c.dayMonthYear) << c.locale;
    }
  }
}

TEST(WhenWords, WritesEveryDateInItsZone) {
  // 01:30 on Tuesday at Greenwich is still Monday evening in New York.
  const Date lateEvening = utc(2025, 3, 4, 1, 30);
  const WhenWords inNewYork{newYorkZone, Locale{"en_US"}};
  const WhenWords inLondon{TimeZone{"Europe/London"}, Locale{"en_US"}};
  EXPECT_EQ(inNewYork.dateTime(lateEvening, false), "Monday, March 3 at 8:30\u202FPM");
  EXPECT_EQ(inLondon.dateTime(lateEvening, false), "Tuesday, March 4 at 1:30\u202FAM");
  // The same locale's format again, back in the first zone.
  EXPECT_EQ(inNewYork.dateTime(lateEvening, false), "Monday, March 3 at 8:30\u202FPM");
}

TEST(WhenWords, DateTimeNamesTheYearOnlyWhenAsked) {
  const WhenWords words{newYorkZone, Locale{"en_US"}};
  const Date lastYear = utc(2019, 7, 4, 16, 0);
  EXPECT_EQ(words.dateTime(lastYear, false), "Thursday, July 4 at 12:00\u202FPM");
  EXPECT_EQ(words.dateTime(lastYear, true), "Thursday, July 4, 2019 at 12:00\u202FPM");
  EXPECT_EQ(WhenWords(newYorkZone, Locale{"de_DE"}).dateTime(lastYear, true), "Donnerstag, 4. Juli 2019 um 12:00");
}

TEST(WhenWords, ClockTimeIsTheSameWallClockInEveryZone) {
  struct Case {
    const char* zone;
    const char* locale;
    int hour;
    int minute;
    const char* expected;
  };
  const Case cases[] = {
      {"Pacific/Kiritimati", "en_US", 7, 30, "7:30\u202FAM"},
      {"Pacific/Pago_Pago", "en_US", 7, 30, "7:30\u202FAM"},
      {"America/New_York", "en_US", 7, 30, "7:30\u202FAM"},
      {"Europe/Berlin", "de_DE", 19, 5, "19:05"},
      {"Australia/Lord_Howe", "en_GB", 0, 0, "00:00"},
      {"Asia/Kolkata", "en_US", 23, 59, "11:59\u202FPM"},
      // Out of range: refused, written as midnight.
      {"America/New_York", "en_US", 24, 0, "12:00\u202FAM"},
      {"America/New_York", "en_US", 7, 60, "12:00\u202FAM"},
      {"Europe/Berlin", "de_DE", -1, 30, "00:00"},
  };
  for (const auto& c : cases) {
    const WhenWords words{TimeZone{c.zone}, Locale{c.locale}};
    EXPECT_EQ(words.clockTime(c.hour, c.minute), c.expected) << c.zone << " " << c.hour << ":" << c.minute;
  }
}

TEST(WhenWords, TimeRangeSharesWithinOneDayAndJoinsOtherwise) {
  struct Case {
    const char* locale;
    Date start;
    Date end;
    const char* expected;
  };
  const Date later = mondayAfternoon + hours(1);
  // 18:30 to 19:30 in New York: one day there, two days at Greenwich.
  const Date evening = utc(2025, 3, 3, 23, 30);
  const Case cases[] = {
      {"en_US", mondayAfternoon, later, "2:05\u2009\u2013\u20093:05\u202FPM"},
      {"en_GB", mondayAfternoon, later, "14:05\u201315:05"},
      {"de_DE", mondayAfternoon, later, "14:05\u201315:05 Uhr"},
      {"en_US", mondayAfternoon, mondayAfternoon, "2:05\u202FPM"},
      {"en_US", evening, evening + hours(1), "6:30\u2009\u2013\u20097:30\u202FPM"},
      // The end before the start, or on the next day: two short times.
      {"en_US", later, mondayAfternoon, "3:05\u202FPM\u2009\u2013\u20092:05\u202FPM"},
      {"en_GB", later, mondayAfternoon, "15:05\u2009\u2013\u200914:05"},
      {"en_US", utc(2025, 3, 4, 4, 0), utc(2025, 3, 4, 6, 0), "11:00\u202FPM\u2009\u2013\u20091:00\u202FAM"},
      {"en_GB", utc(2025, 3, 4, 4, 0), utc(2025, 3, 4, 6, 0), "23:00\u2009\u2013\u200901:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WhenWords(newYorkZone, Locale{c.locale}).timeRange(c.start, c.end), c.expected) << c.locale;
  }
}

TEST(WhenWords, DaySpanNamesASharedMonthOnceWhereTheDayComesFirst) {
  struct Case {
    const char* locale;
    Date start;
    Date end;
    const char* expected;
  };
  const Date wednesday = mondayAfternoon + days(2);
  const Date lastFriday = utc(2025, 2, 28, 20, 0);
  const Case cases[] = {
      {"en_US", mondayAfternoon, mondayAfternoon + hours(3), "Monday, March 3"},
      {"fr_FR", mondayAfternoon, wednesday, "lundi 3 to mercredi 5 mars"},
      {"de_DE", mondayAfternoon, wednesday, "Montag, 3. to Mittwoch, 5. März"},
      // The month comes first, or the weekday is set apart: both dates whole.
      {"en_US", mondayAfternoon, wednesday, "Monday, March 3 to Wednesday, March 5"},
      {"en_GB", mondayAfternoon, wednesday, "Monday, 3 March to Wednesday, 5 March"},
      {"fr_FR", lastFriday, mondayAfternoon, "vendredi 28 février to lundi 3 mars"},
      {"fr_FR", utc(2024, 3, 1, 20, 0), mondayAfternoon, "vendredi 1 mars to lundi 3 mars"},
      // 23:30 and 00:30 at Greenwich are one evening in New York.
      {"fr_FR", utc(2025, 3, 3, 23, 30), utc(2025, 3, 4, 0, 30), "lundi 3 mars"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WhenWords(newYorkZone, Locale{c.locale}).daySpan(c.start, c.end), c.expected) << c.locale;
  }
}

}  // namespace
}  // namespace ostrin
