#include "OstrinSpec/Documents/ExpenseDays.hpp"

#include "OstrinSpec/Language/WordForms.hpp"

#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <memory>

namespace ostrin {
namespace {

using Day = ExpenseDays::Day;

std::optional<std::int64_t> wholeNumber(std::string_view piece) {
  if (piece.starts_with('+')) piece.remove_prefix(1);
  if (piece.empty() || piece.starts_with('-') || piece.starts_with('+')) return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  if (error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
  return value;
}

// 1 January 2001 00:00 GMT, in milliseconds since 1970: where a day the
// calendar cannot form is placed.
constexpr UDate referenceDate = 978'307'200'000.0;

// Noon GMT of the day in the Gregorian calendar, which carries impossible
// days over (31 February is in March).
UDate noonOf(const Day& day) {
  constexpr std::int64_t lowest = std::numeric_limits<int32_t>::min();
  constexpr std::int64_t highest = std::numeric_limits<int32_t>::max();
  if (day.year < lowest || day.year > highest) return referenceDate;
  UErrorCode status = U_ZERO_ERROR;
  icu::GregorianCalendar calendar(*icu::TimeZone::getGMT(), status);
  if (U_FAILURE(status)) return referenceDate;
  calendar.clear();
  calendar.set(static_cast<int32_t>(day.year), static_cast<int32_t>(day.month - 1), static_cast<int32_t>(day.day), 12,
               0, 0);
  const UDate moment = calendar.getTime(status);
  return U_SUCCESS(status) ? moment : referenceDate;
}

// The day written with the fields of the skeleton, in the English form of the
// locale, the Gregorian calendar and GMT; the locale orders the fields.
std::string written(const Locale& locale, const Day& day, const char16_t* skeleton) {
  icu::Locale english(locale.inEnglish().identifier.c_str());
  UErrorCode status = U_ZERO_ERROR;
  english.setKeywordValue("calendar", "gregorian", status);
  status = U_ZERO_ERROR;
  const std::unique_ptr<icu::DateTimePatternGenerator> patterns(
      icu::DateTimePatternGenerator::createInstance(english, status));
  if (U_FAILURE(status)) return {};
  const icu::UnicodeString pattern = patterns->getBestPattern(icu::UnicodeString(skeleton), status);
  icu::SimpleDateFormat format(pattern, english, status);
  if (U_FAILURE(status)) return {};
  format.adoptCalendar(new icu::GregorianCalendar(*icu::TimeZone::getGMT(), english, status));
  format.setTimeZone(*icu::TimeZone::getGMT());
  icu::UnicodeString text;
  format.format(noonOf(day), text);
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::vector<Day> sortedDays(const std::vector<std::string>& texts) {
  std::vector<Day> days;
  for (const auto& text : texts) {
    if (const auto day = Day::fromText(text)) days.push_back(*day);
  }
  std::sort(days.begin(), days.end());
  return days;
}

bool beginsWithALetter(const std::string& text) {
  if (text.empty()) return false;
  UChar32 first = 0;
  int32_t at = 0;
  U8_NEXT(text.data(), at, static_cast<int32_t>(text.size()), first);
  return first >= 0 && u_isalpha(first);
}

const std::string& monthName(const Day& day) {
  return monthNames()[static_cast<std::size_t>(day.month - 1)];
}

}  // namespace

std::optional<Day> Day::fromText(std::string_view text) {
  std::vector<std::int64_t> numbers;
  std::size_t start = 0;
  while (start <= text.size()) {
    const auto end = std::min(text.find('-', start), text.size());
    const std::string_view piece = text.substr(start, end - start);
    if (!piece.empty()) {
      if (const auto number = wholeNumber(piece)) numbers.push_back(*number);
    }
    start = end + 1;
  }
  if (numbers.size() != 3) return std::nullopt;
  if (numbers[1] < 1 || numbers[1] > 12 || numbers[2] < 1 || numbers[2] > 31) return std::nullopt;
  return Day{numbers[0], numbers[1], numbers[2]};
}

std::string ExpenseDays::dayWords(const Locale& locale, const Day& day) {
  return written(locale, day, u"yMMMMd");
}

std::string ExpenseDays::monthDayWords(const Locale& locale, const Day& day) {
  return written(locale, day, u"MMMMd");
}

std::optional<std::string> ExpenseDays::dayText(std::string_view text, const Locale& locale) {
  const auto day = Day::fromText(text);
  if (!day) return std::nullopt;
  return dayWords(locale, *day);
}

std::optional<std::string> ExpenseDays::dayRangeText(const std::vector<std::string>& texts, const Locale& locale) {
  const std::vector<Day> days = sortedDays(texts);
  if (days.empty()) return std::nullopt;
  const Day& first = days.front();
  const Day& last = days.back();
  if (first == last) return dayWords(locale, first);
  if (first.year == last.year && first.month == last.month) {
    const bool monthFirst = beginsWithALetter(monthDayWords(locale, Day{2026, 10, 1}));
    if (monthFirst) {
      return monthDayWords(locale, first) + " to " + std::to_string(last.day) + ", " + std::to_string(last.year);
    }
    return std::to_string(first.day) + " to " + dayWords(locale, last);
  }
  if (first.year == last.year) return monthDayWords(locale, first) + " to " + dayWords(locale, last);
  return dayWords(locale, first) + " to " + dayWords(locale, last);
}

std::optional<std::string> ExpenseDays::monthRangeText(const std::vector<std::string>& texts) {
  const std::vector<Day> days = sortedDays(texts);
  if (days.empty()) return std::nullopt;
  const Day& first = days.front();
  const Day& last = days.back();
  if (first.year == last.year && first.month == last.month) {
    return monthName(first) + " " + std::to_string(first.year);
  }
  if (first.year == last.year) return monthName(first) + " to " + monthName(last) + " " + std::to_string(last.year);
  return monthName(first) + " " + std::to_string(first.year) + " to " + monthName(last) + " " +
         std::to_string(last.year);
}

}  // namespace ostrin
