#include "OstrinSpec/Language/Locale.hpp"

#include <unicode/locid.h>
#include <unicode/measunit.h>
#include <unicode/numberformatter.h>
#include <unicode/ucurr.h>

#include <cmath>
#include <cstring>

namespace ostrin {

std::string Locale::languageCode() const {
  return icu::Locale(identifier.c_str()).getLanguage();
}

std::optional<std::string> Locale::regionCode() const {
  const std::string region = icu::Locale(identifier.c_str()).getCountry();
  if (region.empty()) return std::nullopt;
  return region;
}

Locale Locale::inEnglish() const {
  const icu::Locale given(identifier.c_str());
  if (std::strcmp(given.getLanguage(), "en") == 0) return *this;
  // Script and variant belong to the language and go with it; the region and
  // the keywords (the preferences) stay.
  std::string name = "en";
  if (given.getCountry()[0] != '\0') name += std::string("_") + given.getCountry();
  if (const char* keywords = std::strchr(given.getName(), '@')) name += keywords;
  return Locale{icu::Locale(name.c_str()).getName()};
}

std::string distanceText(double metres, const Locale& locale) {
  if (std::isnan(metres) || metres < 0) metres = 0;
  const icu::Locale english(locale.inEnglish().identifier.c_str());
  UErrorCode status = U_ZERO_ERROR;
  const auto formatted = icu::number::NumberFormatter::withLocale(english)
                             .unit(icu::MeasureUnit::getMeter())
                             .usage("road")
                             .unitWidth(UNUM_UNIT_WIDTH_SHORT)
                             .formatDouble(metres, status);
  const icu::UnicodeString text = formatted.toString(status);
  std::string out;
  if (U_SUCCESS(status)) text.toUTF8String(out);
  return out;
}

std::string localCurrencyCode(const Locale& locale) {
  UChar code[8] = {};
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length =
      ucurr_forLocale(icu::Locale(locale.identifier.c_str()).getName(), code, std::size(code), &status);
  if (U_FAILURE(status) || length <= 0 || length >= static_cast<int32_t>(std::size(code))) return {};
  std::string out;
  icu::UnicodeString(code, length).toUTF8String(out);
  return out;
}

}  // namespace ostrin
