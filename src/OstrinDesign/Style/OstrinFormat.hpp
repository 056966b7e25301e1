#pragma once
// The one way the interface writes sizes, counts, decimals, dates, joined
// detail lines and kind labels, and the application's name inside texts. Every
// page goes through these so that units, separators and roundings agree; the
// number and date texts themselves are ICU's for the locale given.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Language/Locale.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::OstrinFormat {

// The person's locale and time zone as this program was started with them.
Locale currentLocale();
TimeZone currentTimeZone();

// A file size in units of 1000 ("1.2 MB", "12 KB", "0 bytes"). Counts beyond
// the signed 64-bit range are written as its largest value.
std::string size(std::uint64_t bytes, const Locale& locale = currentLocale());
// A memory size in units of 1024, as the locale writes it.
std::string memory(std::uint64_t bytes, const Locale& locale = currentLocale());

// A big figure split into its number ("123.4") and its unit ("GB"), each
// trimmed; a text without a number comes back whole as the value.
struct SizeParts {
  std::string value;
  std::string unit;
  bool operator==(const SizeParts&) const = default;
};
SizeParts sizeParts(std::uint64_t bytes, const Locale& locale = currentLocale());
// The file size with no fraction once the figure reaches 100 ("123 MB"),
// rounded half away from zero.
std::string roundedSize(std::uint64_t bytes, const Locale& locale = currentLocale());

// The count, a space and the singular noun for exactly 1, else the plural.
std::string count(std::int64_t value, std::string_view singular, std::string_view plural,
                  const Locale& locale = currentLocale());
// The count text and the size text joined by " · ".
std::string countAndSize(std::int64_t value, std::uint64_t bytes, std::string_view singular,
                         std::string_view plural, const Locale& locale = currentLocale());
std::string number(std::int64_t value, const Locale& locale = currentLocale());
// Exactly that many fraction digits; a negative number of digits counts as 0.
std::string decimal(double value, int fractionDigits, const Locale& locale = currentLocale());

// The present, non-empty parts in order, joined by " · ".
std::string joined(const std::vector<std::optional<std::string>>& parts);

// Medium date and short time in English words with the locale's region
// conventions; today, yesterday and tomorrow are named. One formatter is kept
// for each locale and zone for the life of the process.
std::string dateTime(Date date, const Locale& locale = currentLocale(), const TimeZone& zone = currentTimeZone());
// How long before the reference the date was ("5 minutes ago", "yesterday");
// a date after the reference reads as the reference itself, never as a future.
std::string relativeDate(Date date, Date reference, const Locale& locale = currentLocale());
// "Up late?", "Good morning", "Good afternoon" or "Good evening" by the hour
// of the date in the calendar's zone.
std::string greeting(Date date, const Calendar& calendar);

// The short kind label of a file: its extension in capitals when it has one
// of at most five characters, else the description of its type.
std::string kind(std::string_view fileName, std::string_view typeIdentifier);
// The description of a MIME type as the shared MIME database gives it, or
// none when the type is unknown there.
std::optional<std::string> typeName(std::string_view typeIdentifier);

// How many date formatters the process keeps; tests read it to see that one
// locale and zone share one.
std::size_t dateFormatterCount();

}  // namespace ostrin::OstrinFormat

namespace ostrin::AppName {

// The application's name as sentences write it: "Ostrin" until start-up sets
// "Ostrin Kivo", before any window exists.
std::string name();
void setName(std::string name);

}  // namespace ostrin::AppName
