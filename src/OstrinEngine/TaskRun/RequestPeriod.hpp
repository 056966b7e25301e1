#pragma once
// The period a request names for its receipts or expenses ("receipts from
// March", "expenses last week"): a month it names wins over every other time
// phrase; without one, the request reader's time words decide.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Files/FileSelection.hpp"
#include "OstrinSpec/Language/Locale.hpp"

#include <optional>
#include <string_view>

namespace ostrin::engine {

// A named month is the latest one not after now's month, from its first
// moment to the next month's, on the files' changed dates; none when the
// request names no period. The calendar is the person's.
std::optional<FileSelection::DateLimit> requestPeriod(std::string_view text, Date now, const Calendar& calendar);

}  // namespace ostrin::engine
