#include "OstrinEngine/Answers/LookUp.hpp"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <chrono>
#include <memory>

namespace ostrin::engine::LookUp {

std::string dateText(Date date, const Locale& locale, const TimeZone& zone) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale icuLocale(locale.identifier.c_str());
  const std::unique_ptr<icu::DateTimePatternGenerator> patterns(
      icu::DateTimePatternGenerator::createInstance(icuLocale, status));
  if (U_FAILURE(status)) return "";
  const icu::UnicodeString pattern = patterns->getBestPattern(icu::UnicodeString("dMMMMy"), status);
  icu::SimpleDateFormat format(pattern, icuLocale, status);
  if (U_FAILURE(status)) return "";
  format.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone.identifier)));
  const auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count();
  icu::UnicodeString text;
  format.format(static_cast<UDate>(milliseconds), text);
  std::string result;
  text.toUTF8String(result);
  return result;
}

TimeZone currentTimeZone() {
  const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
  icu::UnicodeString id;
  zone->getID(id);
  std::string identifier;
  id.toUTF8String(identifier);
  return {identifier};
}

}  // namespace ostrin::engine::LookUp
