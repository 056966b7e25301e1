#include "OstrinSpec/Language/WhenWords.hpp"

#include "OstrinSpec/Language/IcuMoments.hpp"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/dtitvfmt.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace ostrin {
namespace {

// Failures here mean ICU could not allocate or lost its data; none depends on
// the date, zone or locale given, so they are not part of the wording.
void checkFormatting(UErrorCode status) {
  if (U_FAILURE(status)) throw std::runtime_error(std::string("ICU date formatting failed: ") + u_errorName(status));
}

// The locale with its calendar forced to Gregorian, so that the patterns and
// the names come from the Gregorian data even where the locale prefers another.
icu::Locale gregorianLocale(const Locale& locale) {
  icu::Locale result(locale.identifier.c_str());
  UErrorCode status = U_ZERO_ERROR;
  result.setKeywordValue("calendar", "gregorian", status);
  checkFormatting(status);
  return result;
}

std::string utf8(const icu::UnicodeString& text) {
  std::string result;
  text.toUTF8String(result);
  return result;
}

std::unique_ptr<icu::Calendar> calendarOf(const WhenWords& words) {
  UErrorCode status = U_ZERO_ERROR;
  auto calendar = std::make_unique<icu::GregorianCalendar>(
      icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(words.zone.identifier)),
      gregorianLocale(words.locale), status);
  checkFormatting(status);
  return calendar;
}

// A format for the locale and the skeleton, made once for the life of the
// process (the pattern generator behind it costs far more than the dates it
// writes); each caller formats with its own copy.
std::unique_ptr<icu::SimpleDateFormat> formatFor(const Locale& given, std::string_view skeleton) {
  static std::mutex lock;
  static std::map<std::pair<std::string, std::string>, std::unique_ptr<icu::SimpleDateFormat>> made;
  const std::lock_guard guard(lock);
  auto& format = made[{given.identifier, std::string(skeleton)}];
  if (!format) {
    const icu::Locale locale = gregorianLocale(given);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    checkFormatting(status);
    const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString::fromUTF8(skeleton), status);
    checkFormatting(status);
    auto fresh = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    checkFormatting(status);
    format = std::move(fresh);
  }
  std::unique_ptr<icu::SimpleDateFormat> copy(format->clone());
  if (!copy) checkFormatting(U_MEMORY_ALLOCATION_ERROR);
  return copy;
}

std::string formatted(const WhenWords& words, std::string_view skeleton, Date date) {
  const auto format = formatFor(words.locale, skeleton);
  format->adoptCalendar(calendarOf(words).release());
  icu::UnicodeString text;
  format->format(icuDate(date), text);
  return utf8(text);
}

bool onSameDay(const WhenWords& words, Date first, Date second) {
  const auto calendar = calendarOf(words);
  UErrorCode status = U_ZERO_ERROR;
  calendar->setTime(icuDate(first), status);
  const int era = calendar->get(UCAL_ERA, status);
  const int year = calendar->get(UCAL_YEAR, status);
  const int day = calendar->get(UCAL_DAY_OF_YEAR, status);
  calendar->setTime(icuDate(second), status);
  const bool same = era == calendar->get(UCAL_ERA, status) && year == calendar->get(UCAL_YEAR, status) &&
                    day == calendar->get(UCAL_DAY_OF_YEAR, status);
  checkFormatting(status);
  return same;
}

bool inSameMonth(const WhenWords& words, Date first, Date second) {
  const auto calendar = calendarOf(words);
  UErrorCode status = U_ZERO_ERROR;
  calendar->setTime(icuDate(first), status);
  const int era = calendar->get(UCAL_ERA, status);
  const int year = calendar->get(UCAL_YEAR, status);
  const int month = calendar->get(UCAL_MONTH, status);
  calendar->setTime(icuDate(second), status);
  const bool same = era == calendar->get(UCAL_ERA, status) && year == calendar->get(UCAL_YEAR, status) &&
                    month == calendar->get(UCAL_MONTH, status);
  checkFormatting(status);
  return same;
}

}  // namespace

std::string WhenWords::time(Date date) const {
  std::unique_ptr<icu::DateFormat> format(
      icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, gregorianLocale(locale)));
  if (!format) throw std::runtime_error("ICU date formatting failed: no short time format");
  format->adoptCalendar(calendarOf(*this).release());
  icu::UnicodeString text;
  format->format(icuDate(date), text);
  return utf8(text);
}

std::string WhenWords::clockTime(int hour, int minute) const {
  const WhenWords greenwich{TimeZone{"GMT"}, locale};
  const auto calendar = calendarOf(greenwich);
  // Strict, so that 25:00 is refused rather than read as 1:00 the next day.
  calendar->setLenient(false);
  calendar->clear();
  calendar->set(2001, UCAL_JANUARY, 1, hour, minute, 0);
  UErrorCode status = U_ZERO_ERROR;
  UDate built = calendar->getTime(status);
  // 1 January 2001, 00:00 at Greenwich, for a time the calendar cannot build.
  if (U_FAILURE(status)) built = 978307200000.0;
  return greenwich.time(Date{std::chrono::milliseconds{static_cast<long long>(built)}});
}

std::string WhenWords::weekday(Date date) const { return formatted(*this, "EEEE", date); }

std::string WhenWords::shortDate(Date date) const { return formatted(*this, "EEEdMMM", date); }

std::string WhenWords::longDate(Date date) const { return formatted(*this, "EEEEdMMMM", date); }

std::string WhenWords::fullDate(Date date) const { return formatted(*this, "EEEEdMMMMy", date); }

std::string WhenWords::dayMonthYear(Date date) const { return formatted(*this, "dMMMMy", date); }

std::string WhenWords::dateTime(Date date, bool withYear) const {
  return formatted(*this, withYear ? "EEEEdMMMMyjm" : "EEEEdMMMMjm", date);
}

std::string WhenWords::timeRange(Date start, Date end) const {
  if (end >= start && onSameDay(*this, start, end)) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateIntervalFormat> format(
        icu::DateIntervalFormat::createInstance(u"jmm", gregorianLocale(locale), status));
    checkFormatting(status);
    const auto from = calendarOf(*this);
    const auto to = calendarOf(*this);
    from->setTime(icuDate(start), status);
    to->setTime(icuDate(end), status);
    icu::UnicodeString text;
    icu::FieldPosition position;
    format->format(*from, *to, text, position, status);
    checkFormatting(status);
    return utf8(text);
  }
  return time(start) + "\u2009\u2013\u2009" + time(end);
}

std::string WhenWords::daySpan(Date start, Date end) const {
  const std::string startText = longDate(start);
  if (onSameDay(*this, start, end)) return startText;
  const std::string endText = longDate(end);
  std::string startPart = startText;
  if (inSameMonth(*this, start, end)) {
    const std::string shortStart = formatted(*this, "EEEEd", start);
    if (startText.starts_with(shortStart + " ") && endText.ends_with(startText.substr(shortStart.size()))) {
      startPart = shortStart;
    }
  }
  return startPart + " to " + endText;
}

}  // namespace ostrin
