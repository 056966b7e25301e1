#include "OstrinEgress/Ledger/LedgerTime.hpp"

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace ostrin::egress {

namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

std::int64_t wholeMilliseconds(Date instant) {
  const std::int64_t nanos = std::chrono::duration_cast<nanoseconds>(instant.time_since_epoch()).count();
  std::int64_t millis = nanos / 1'000'000;
  const std::int64_t rest = nanos % 1'000'000;
  if (rest >= 500'000) ++millis;
  if (rest <= -500'000) --millis;
  return millis;
}

bool readDigits(std::string_view text, std::size_t from, std::size_t count, int& out) {
  if (from + count > text.size()) return false;
  out = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

Date cutToMilliseconds(Date instant) {
  return Date(std::chrono::duration_cast<Date::duration>(milliseconds(wholeMilliseconds(instant))));
}

std::string ledgerTimeText(Date instant) {
  const std::int64_t millis = wholeMilliseconds(instant);
  std::int64_t seconds = millis / 1000;
  std::int64_t remainder = millis % 1000;
  if (remainder < 0) {
    remainder += 1000;
    --seconds;
  }
  const std::chrono::sys_seconds whole{std::chrono::seconds(seconds)};
  const auto day = std::chrono::floor<std::chrono::days>(whole);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss time{whole - day};
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()), static_cast<int>(remainder));
  return text;
}

std::optional<Date> dateFromLedgerTime(std::string_view text) {
  // yyyy-MM-ddTHH:mm:ss.SSSZ, nothing more and nothing less.
  if (text.size() != 24 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':' || text[19] != '.' || text[23] != 'Z') {
    return std::nullopt;
  }
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millis = 0;
  if (!readDigits(text, 0, 4, year) || !readDigits(text, 5, 2, month) || !readDigits(text, 8, 2, day) ||
      !readDigits(text, 11, 2, hour) || !readDigits(text, 14, 2, minute) || !readDigits(text, 17, 2, second) ||
      !readDigits(text, 20, 3, millis)) {
    return std::nullopt;
  }
  const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  if (!date.ok() || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  const auto whole = std::chrono::sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
                     std::chrono::seconds(second);
  return Date(std::chrono::duration_cast<Date::duration>(whole.time_since_epoch() + milliseconds(millis)));
}

}  // namespace ostrin::egress
