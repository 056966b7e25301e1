#include "OstrinSpec/Language/Locale.hpp"

#include "OstrinSpec/Language/IcuMoments.hpp"

#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <chrono>
#include <cmath>
#include <memory>

namespace ostrin {
namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

// ICU counts far wider than a Date holds; a moment outside a Date's range has
// no Date.
std::optional<Date> dateOf(UDate milliseconds) {
  const double limit = std::chrono::duration_cast<Milliseconds>(Date::duration::max()).count();
  if (!std::isfinite(milliseconds) || std::fabs(milliseconds) >= limit) return std::nullopt;
  return Date(std::chrono::duration_cast<Date::duration>(Milliseconds(milliseconds)));
}

// One Gregorian calendar of the zone and locale; the locale gives the first
// weekday. Made per operation: an ICU calendar holds its moment as state.
std::unique_ptr<icu::Calendar> calendarOf(const Calendar& calendar) {
  UErrorCode status = U_ZERO_ERROR;
  auto made = std::make_unique<icu::GregorianCalendar>(
      icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(calendar.zone.identifier)),
      icu::Locale(calendar.locale.identifier.c_str()), status);
  if (U_FAILURE(status)) return nullptr;
  // Where the clocks go back to midnight, midnight comes twice; a day starts
  // at the first.
  made->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
  return made;
}

std::unique_ptr<icu::Calendar> calendarAt(const Calendar& calendar, Date instant) {
  auto made = calendarOf(calendar);
  if (!made) return nullptr;
  UErrorCode status = U_ZERO_ERROR;
  made->setTime(icuDate(instant), status);
  if (U_FAILURE(status)) return nullptr;
  return made;
}

std::optional<Date> timeOf(icu::Calendar& calendar) {
  UErrorCode status = U_ZERO_ERROR;
  const UDate time = calendar.getTime(status);
  if (U_FAILURE(status)) return std::nullopt;
  return dateOf(time);
}

UCalendarDateFields fieldOf(Calendar::Unit unit) {
  switch (unit) {
    case Calendar::Unit::day:
      return UCAL_DATE;
    case Calendar::Unit::week:
      return UCAL_WEEK_OF_YEAR;
    case Calendar::Unit::month:
      return UCAL_MONTH;
    case Calendar::Unit::year:
      return UCAL_YEAR;
  }
  return UCAL_DATE;
}

// Sets the calendar to the first moment of its day.
void toStartOfDay(icu::Calendar& calendar) {
  calendar.set(UCAL_HOUR_OF_DAY, 0);
  calendar.set(UCAL_MINUTE, 0);
  calendar.set(UCAL_SECOND, 0);
  calendar.set(UCAL_MILLISECOND, 0);
}

}  // namespace

std::optional<Date> Calendar::startOfDay(Date instant) const {
  const auto calendar = calendarAt(*this, instant);
  if (!calendar) return std::nullopt;
  toStartOfDay(*calendar);
  return timeOf(*calendar);
}

std::optional<Date> Calendar::adding(Unit unit, int amount, Date instant) const {
  const auto calendar = calendarAt(*this, instant);
  if (!calendar) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  calendar->add(fieldOf(unit), amount, status);
  if (U_FAILURE(status)) return std::nullopt;
  return timeOf(*calendar);
}

std::optional<DateInterval> Calendar::interval(Unit unit, Date instant) const {
  const auto calendar = calendarAt(*this, instant);
  if (!calendar) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  // Back to the unit's first day by whole days, then to that day's start, so
  // a clock change inside the unit does not shift its edges.
  int daysBack = 0;
  switch (unit) {
    case Unit::day:
      break;
    case Unit::week:
      daysBack = (calendar->get(UCAL_DAY_OF_WEEK, status) - calendar->getFirstDayOfWeek() + 7) % 7;
      break;
    case Unit::month:
      daysBack = calendar->get(UCAL_DATE, status) - 1;
      break;
    case Unit::year:
      daysBack = calendar->get(UCAL_DAY_OF_YEAR, status) - 1;
      break;
  }
  if (U_FAILURE(status)) return std::nullopt;
  calendar->add(UCAL_DATE, -daysBack, status);
  toStartOfDay(*calendar);
  const auto start = timeOf(*calendar);
  calendar->add(fieldOf(unit), 1, status);
  if (U_FAILURE(status) || !start) return std::nullopt;
  toStartOfDay(*calendar);
  const auto end = timeOf(*calendar);
  if (!end) return std::nullopt;
  return DateInterval{*start, *end};
}

std::optional<Date> Calendar::date(int year, int month, int day) const {
  const auto calendar = calendarOf(*this);
  if (!calendar) return std::nullopt;
  calendar->clear();
  // Lenient, so that a day whose clocks skip midnight starts at its first
  // moment; the fields read back refuse what leniency carried over (month 13,
  // day 32).
  calendar->set(year, month - 1, day, 0, 0, 0);
  const auto made = timeOf(*calendar);
  if (!made) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  const bool kept = calendar->get(UCAL_EXTENDED_YEAR, status) == year && calendar->get(UCAL_MONTH, status) == month - 1 &&
                    calendar->get(UCAL_DATE, status) == day;
  if (U_FAILURE(status) || !kept) return std::nullopt;
  return made;
}

std::optional<Calendar::YearMonth> Calendar::yearMonth(Date instant) const {
  const auto calendar = calendarAt(*this, instant);
  if (!calendar) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  const YearMonth result{calendar->get(UCAL_EXTENDED_YEAR, status), calendar->get(UCAL_MONTH, status) + 1};
  if (U_FAILURE(status)) return std::nullopt;
  return result;
}

}  // namespace ostrin
