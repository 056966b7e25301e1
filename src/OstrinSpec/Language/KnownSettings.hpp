#pragma once
// Whether a locale or a time zone named from outside is one this system can
// write in. ICU takes any name and falls back quietly (an unknown zone reads
// as UTC, an unknown language as the root locale), so a mistyped setting
// would give answers that look right and are not; callers refuse it instead.

#include <string_view>

namespace ostrin {

// A language ICU has data for, with an optional script and a region ICU
// knows ("de_CH", "fr", "sr_Latn_RS", "es_419", "en-GB"); not "xx_YY",
// "en_XX" or "".
bool isKnownLocale(std::string_view identifier);

// An IANA zone ICU knows, or a fixed offset from GMT ("Europe/Zurich", "UTC",
// "GMT+05:00"); names are matched with their case, as ICU reads them.
bool isKnownTimeZone(std::string_view identifier);

}  // namespace ostrin
