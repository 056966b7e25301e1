#pragma once
// The person's locale and time zone as plain values. They are passed in to
// whatever writes or reads dates, numbers and words, so that tests can fix
// them; the formatting itself goes through ICU inside the .cpp files.

#include <optional>
#include <string>

namespace ostrin {

struct Locale {
  // ICU's form: "en_US", "de_CH", "fr", "sr_Latn_RS".
  std::string identifier;

  // "en" for "en_US"; empty when the identifier names no language.
  std::string languageCode() const;
  // "US" for "en_US"; none when the identifier names no region.
  std::optional<std::string> regionCode() const;

  // The locale every text for the person is formatted in: English words
  // (month, weekday and unit names) with the person's regional conventions.
  // An English locale comes back unchanged; any other keeps its region and
  // every preference (calendar, first weekday, hour cycle, measurement
  // system, numbering system, currency, time zone) and takes the language
  // "en" with no script.
  Locale inEnglish() const;

  bool operator==(const Locale&) const = default;
};

// A road distance given in metres, in the units and rounding customary on the
// roads of the locale's region, with short unit symbols, formatted in the
// English form of the locale. A negative distance or NaN reads as 0.
std::string distanceText(double metres, const Locale& locale);

// The ISO 4217 code of the locale's currency ("EUR", "USD"); empty when the
// locale names none (a locale without a region, for instance).
std::string localCurrencyCode(const Locale& locale);

struct TimeZone {
  // An IANA zone identifier: "Europe/Zurich", "America/New_York", "UTC".
  std::string identifier;

  bool operator==(const TimeZone&) const = default;
};

// The Gregorian calendar as the person reads dates: days begin at midnight in
// the zone, and weeks on the locale's first weekday.
struct Calendar {
  TimeZone zone;
  Locale locale;

  bool operator==(const Calendar&) const = default;
};

}  // namespace ostrin
