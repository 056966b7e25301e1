#pragma once
// Dates and times written for the person. Every answer, card and summary is
// worded through one WhenWords, so that all texts agree on one zone, one locale
// and the Gregorian calendar, whatever calendar the locale would prefer. The
// order, separators and punctuation come from the locale's own patterns; what
// is fixed here is which fields appear, in which width, and how spans join.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"
#include "OstrinSpec/Language/Locale.hpp"

#include <functional>
#include <string>

namespace ostrin {

struct WhenWords {
  TimeZone zone;
  Locale locale;

  // The locale's short time, without a date: "2:05 PM".
  std::string time(Date date) const;
  // A wall-clock time as the locale's short time, the same in every zone. An
  // hour outside 0-23 or a minute outside 0-59 is written as midnight.
  std::string clockTime(int hour, int minute) const;
  // "Monday".
  std::string weekday(Date date) const;
  // Abbreviated weekday, day, abbreviated month: "Mon, Mar 3".
  std::string shortDate(Date date) const;
  // Wide weekday, day, wide month: "Monday, March 3".
  std::string longDate(Date date) const;
  // Wide weekday, day, wide month, year.
  std::string fullDate(Date date) const;
  // Day, wide month, year: "March 3, 2025".
  std::string dayMonthYear(Date date) const;
  // Wide weekday, day, wide month, the year only when asked, hour and minute.
  std::string dateTime(Date date, bool withYear) const;
  // The times of a span. Within one day the locale's interval pattern shares
  // what the two times have in common; otherwise two short times are joined
  // by a thin-spaced en dash.
  std::string timeRange(Date start, Date end) const;
  // The days of a span, naming a shared month once where the locale writes the
  // month after the day: "lundi 3 to mercredi 5 mars".
  std::string daySpan(Date start, Date end) const;

  bool operator==(const WhenWords&) const = default;
};

}  // namespace ostrin

template <>
struct std::hash<ostrin::WhenWords> {
  std::size_t operator()(const ostrin::WhenWords& words) const noexcept {
    return ostrin::hashFields(words.zone.identifier, words.locale.identifier);
  }
};
