#pragma once
// The person's locale and time zone as plain values. They are passed in to
// whatever writes or reads dates, numbers and words, so that tests can fix
// them; the formatting itself goes through ICU inside the .cpp files.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Personal/DateInterval.hpp"

#include <optional>
#include <string>

namespace ostrin {

struct Locale {
  // ICU's form: "en_US", "de_CH", "fr", "sr_Latn_RS".
  std::string identifier;

  // "en" for "en_US"; empty when the identifier names no language.
  std::string languageCode() const;
  // "US" for "en_US"; none when the identifier names no region.
  std::optional<std::string> regionCode() const;

  // The locale every text for the person is formatted in: English words
  // (month, weekday and unit names) with the person's regional conventions.
  // An English locale comes back unchanged; any other keeps its region and
  // every preference (calendar, first weekday, hour cycle, measurement
  // system, numbering system, currency, time zone) and takes the language
  // "en" with no script.
  Locale inEnglish() const;

  bool operator==(const Locale&) const = default;
};

// A road distance given in metres, in the units and rounding customary on the
// roads of the locale's region, with short unit symbols, formatted in the
// English form of the locale. A negative distance or NaN reads as 0.
std::string distanceText(double metres, const Locale& locale);

// The ISO 4217 code of the locale's currency ("EUR", "USD"); empty when the
// locale names none (a locale without a region, for instance).
std::string localCurrencyCode(const Locale& locale);

struct TimeZone {
  // An IANA zone identifier: "Europe/Zurich", "America/New_York", "UTC".
  std::string identifier;

  bool operator==(const TimeZone&) const = default;
};

// The Gregorian calendar as the person reads dates: days begin at midnight in
// the zone, and weeks on the locale's first weekday.
struct Calendar {
  // The units the calendar moves by and splits time into.
  enum class Unit { day, week, month, year };

  TimeZone zone;
  Locale locale;

  // Every operation gives none where the calendar cannot make the date (a
  // field out of range, or a moment outside what a Date holds).

  // The first moment of the day that holds the instant (midnight, or the
  // first hour that exists when the clocks skip midnight).
  std::optional<Date> startOfDay(Date instant) const;
  // The instant moved by whole units as the calendar counts them: a day
  // across a clock change keeps the time of day, and a month from 31 January
  // ends on the last day of February.
  std::optional<Date> adding(Unit unit, int amount, Date instant) const;
  // The day, week, month or year that holds the instant, from its first
  // moment to the first moment of the next; weeks begin on the locale's
  // first weekday.
  std::optional<DateInterval> interval(Unit unit, Date instant) const;
  // The first moment of the day given by its year, month (1 to 12) and day.
  std::optional<Date> date(int year, int month, int day) const;

  // The year and month (1 to 12) of a day.
  struct YearMonth {
    int year = 0;
    int month = 0;
    bool operator==(const YearMonth&) const = default;
  };
  std::optional<YearMonth> yearMonth(Date instant) const;

  bool operator==(const Calendar&) const = default;
};

}  // namespace ostrin
