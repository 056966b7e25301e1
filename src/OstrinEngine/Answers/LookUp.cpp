#include "OstrinEngine/Answers/LookUp.hpp"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>

namespace ostrin::engine::LookUp {
namespace {

// A locale's day-month-year format, made once per locale for the life of the
// process: building the pattern generator behind it costs far more than
// any answer it helps to write. Each caller formats with its own copy.
std::unique_ptr<icu::SimpleDateFormat> dateFormat(const std::string& locale) {
  static std::mutex lock;
  static std::map<std::string, std::unique_ptr<icu::SimpleDateFormat>, std::less<>> made;
  const std::lock_guard guard(lock);
  auto found = made.find(locale);
  if (found == made.end()) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale icuLocale(locale.c_str());
    const std::unique_ptr<icu::DateTimePatternGenerator> patterns(
        icu::DateTimePatternGenerator::createInstance(icuLocale, status));
    std::unique_ptr<icu::SimpleDateFormat> format;
    if (U_SUCCESS(status)) {
      const icu::UnicodeString pattern = patterns->getBestPattern(icu::UnicodeString("dMMMMy"), status);
      format = std::make_unique<icu::SimpleDateFormat>(pattern, icuLocale, status);
      if (U_FAILURE(status)) format.reset();
    }
    found = made.emplace(locale, std::move(format)).first;
  }
  if (!found->second) return nullptr;
  return std::unique_ptr<icu::SimpleDateFormat>(found->second->clone());
}

}  // namespace

std::string dateText(Date date, const Locale& locale, const TimeZone& zone) {
  const auto format = dateFormat(locale.identifier);
  if (!format) return "";
  format->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone.identifier)));
  const auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count();
  icu::UnicodeString text;
  format->format(static_cast<UDate>(milliseconds), text);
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
