#pragma once
// The small wording functions tools share when they write their results:
// excerpts, grouped digits, lists that end with a count of the rest, days,
// decimals, byte counts, percentages and lengths of time; and the turning of
// any error into a ToolFailure. All pure.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Language/Locale.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::tools {

// The text cut to at most count characters: just before the last line break
// when it lies within 200 characters of the cut, else before the last space
// within 40, else at the count. Nothing marks the cut.
std::string excerpt(std::string_view text, std::size_t count);

// 1234567 gives "1,234,567"; a negative number gets "-".
std::string groupedDigits(std::int64_t value);
// The count in grouped digits and the unit, with an "s" unless the count is
// one: "1 file", "1,204 items".
std::string counted(std::int64_t count, std::string_view unit);

// "a", "a and b", "a, b and c"; with more names than count, the first count
// and " and N more".
std::string namesWithMore(const std::vector<std::string>& names, std::size_t count);

// The date's day in the Gregorian calendar in the zone: "2025-03-07".
std::string isoDay(Date date, const TimeZone& zone);

// The number with at most `decimals` decimals, trailing zeros and a trailing
// point dropped: 1.50 gives "1.5", 2.00 gives "2".
std::string decimalText(int decimals, double value);

// A size in powers of 1000: "1 byte", "999 bytes", "1 KB", "1.5 MB", "9.99 GB".
std::string byteCount(std::int64_t bytes);

// A fraction as a whole percentage from 0% to 100%.
std::string percentText(double fraction);

// A length of time in words: "0 minutes", "1 hour 1 minute", "2 days 3 hours".
std::string durationText(double seconds);

// The failure a tool reports for an error met while doing `action` ("move
// report.pdf"): a ToolFailure passes unchanged; a system error becomes the
// failure its error number stands for (no permission, gone, already there,
// disk full); anything else a transient failure. Messages start "Could not "
// and the action.
ToolFailure toolFailure(const std::exception& error, std::string_view action);

}  // namespace ostrin::tools
