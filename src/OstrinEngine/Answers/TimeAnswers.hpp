#pragma once
// The time, the date and the year, and the time in a city or country, answered
// from the clock without the model or the network. Places are found in a
// table of countries and one of cities, built once from the system's time-zone
// identifiers and a fixed list of aliases.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Language/Locale.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::engine {

namespace Zones {

// One place found for a question.
struct Found {
  // The place as the answer names it.
  std::string name;
  TimeZone zone;

  bool operator==(const Found&) const = default;
};

// The places a place text stands for: one city, or the places given together
// for a country; none for an unknown place.
std::optional<std::vector<Found>> lookUp(std::string_view place);

}  // namespace Zones

// "It's 3:45 PM.", "Today is Thursday, March 5, 2026.", "It's 2026." or the
// time in a place; none when the request asks none of these.
std::optional<std::string> timeAnswer(std::string_view normalised, Date now, const TimeZone& zone,
                                      const Locale& locale);

// The time of day in the short style: "3:45 PM" in an American locale.
std::string timeOfDayText(Date instant, const TimeZone& zone, const Locale& locale);
// "Thursday".
std::string weekdayText(Date instant, const TimeZone& zone, const Locale& locale);
// The weekday, day, month and year in the locale's order.
std::string todayText(Date instant, const TimeZone& zone, const Locale& locale);

// Capital first letters for a text written all in lower case; a text that
// holds a capital comes back as it is (trimmed).
std::string titleCased(std::string_view text);

}  // namespace ostrin::engine
