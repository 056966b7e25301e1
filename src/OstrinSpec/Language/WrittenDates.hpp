#pragma once
// Dates written in English word order ("14 March 2025", "March 14, 2025") in
// text gathered from the web, written again in the order of the person's
// locale, so that an answer quoting a page reads like the rest of the answer.

#include "OstrinSpec/Language/Locale.hpp"

#include <string>
#include <string_view>

namespace ostrin {

struct WrittenDates {
  // The locale's order of an English day, month and year, as a text holding
  // "{d}", "{m}" and "{y}": "{m} {d}, {y}" for en_US, "{d} {m} {y}" for en_GB
  // and for any locale whose dates do not show all three in plain digits.
  static std::string dateTemplate(const Locale& locale);

  // A day, month name and year in the locale's order; the day is written as a
  // plain integer.
  static std::string format(int day, std::string_view month, std::string_view year, const Locale& locale);

  // The text with every English written date (capitalised month name, day 1 to
  // 31, year of three or four digits) written again through the locale's
  // template; everything else is left exactly as it was.
  static std::string rewrite(std::string_view text, const Locale& locale);
};

}  // namespace ostrin
