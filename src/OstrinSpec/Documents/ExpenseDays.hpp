#pragma once
// The days that receipts cover, read from their year-month-day texts and put
// into English words in the order of day, month and year that the person's
// region uses: one day, a span of days, or a span of months. Expense reports
// and the answers about receipts state them.

#include "OstrinSpec/Language/Locale.hpp"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {

class ExpenseDays final {
 public:
  ExpenseDays() = delete;

  struct Day {
    std::int64_t year = 0;
    // 1 to 12.
    std::int64_t month = 1;
    // 1 to 31.
    std::int64_t day = 1;

    // The day a text holds: its pieces between "-" read as whole numbers,
    // those that are not dropped; exactly three must remain, a month from 1
    // to 12 and a day from 1 to 31 ("2026-10-01", "day-2026-10-01").
    static std::optional<Day> fromText(std::string_view text);

    auto operator<=>(const Day&) const = default;
  };

  // The day in words in the English form of the locale, as the Gregorian
  // calendar makes it (31 February runs on into March): "October 1, 2026",
  // "1 October 2026".
  static std::string dayWords(const Locale& locale, const Day& day);
  // The same without the year: "October 1", "1 October".
  static std::string monthDayWords(const Locale& locale, const Day& day);
  // dayWords of the day a text holds; none when it holds none.
  static std::optional<std::string> dayText(std::string_view text, const Locale& locale);
  // The span of days the texts cover, from the earliest to the latest:
  // "October 1 to 5, 2026", "28 October to 3 November 2026". Texts that hold
  // no day are passed over; none when no text holds one.
  static std::optional<std::string> dayRangeText(const std::vector<std::string>& texts, const Locale& locale);
  // The span of months the texts cover, in English month names whatever the
  // locale: "October 2026", "October to December 2026", "December 2025 to
  // January 2026".
  static std::optional<std::string> monthRangeText(const std::vector<std::string>& texts);
};

}  // namespace ostrin
