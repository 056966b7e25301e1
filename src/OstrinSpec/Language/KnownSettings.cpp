#include "OstrinSpec/Language/KnownSettings.hpp"

#include <unicode/locid.h>
#include <unicode/region.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace ostrin {

bool isKnownLocale(std::string_view identifier) {
  const std::string name(identifier);
  const icu::Locale locale(name.c_str());
  if (locale.isBogus() || *locale.getLanguage() == '\0') return false;
  if (*locale.getCountry() != '\0') {
    UErrorCode status = U_ZERO_ERROR;
    icu::Region::getInstance(locale.getCountry(), status);
    if (U_FAILURE(status)) return false;
  }
  std::int32_t count = 0;
  const icu::Locale* available = icu::Locale::getAvailableLocales(count);
  for (std::int32_t i = 0; i < count; ++i) {
    if (std::strcmp(available[i].getLanguage(), locale.getLanguage()) == 0) return true;
  }
  return false;
}

bool isKnownTimeZone(std::string_view identifier) {
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString canonical;
  UBool system = false;
  icu::TimeZone::getCanonicalID(icu::UnicodeString::fromUTF8(identifier), canonical, system, status);
  // ICU's own name for "no zone" is canonical too.
  return U_SUCCESS(status) && canonical != icu::UnicodeString(u"Etc/Unknown");
}

}  // namespace ostrin
