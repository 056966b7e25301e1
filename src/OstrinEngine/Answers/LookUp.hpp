#pragma once
// Dates as answers and prompts write them: the day, the month's full name and
// the year, in the order of the person's locale.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Language/Locale.hpp"

#include <string>

namespace ostrin::engine::LookUp {

// "17 December 2026" in en_GB, "December 17, 2026" in en_US, in the given zone.
std::string dateText(Date date, const Locale& locale, const TimeZone& zone);
// The zone this computer keeps its clock in.
TimeZone currentTimeZone();

}  // namespace ostrin::engine::LookUp
