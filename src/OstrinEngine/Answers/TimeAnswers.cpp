#include "OstrinEngine/Answers/TimeAnswers.hpp"

#include "OstrinEngine/Answers/CodeAnswers.hpp"
#include "OstrinEngine/Driver/EngineText.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Runs/FollowUp.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"
#include "OstrinSpec/Language/WhenWords.hpp"

#include <unicode/gregocal.h>
#include <unicode/strenum.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <map>
#include <memory>
#include <utility>

namespace ostrin::engine {
namespace {

using Places = std::vector<std::pair<std::string, std::string>>;

const std::map<std::string, Places, std::less<>>& countryZones() {
  static const std::map<std::string, Places, std::less<>> table = [] {
    const Places unitedStates{{"New York", "America/New_York"}, {"Los Angeles", "America/Los_Angeles"}};
    return std::map<std::string, Places, std::less<>>{
        {"us", unitedStates},
        {"usa", unitedStates},
        {"america", unitedStates},
        {"united states", unitedStates},
        {"canada", {{"Toronto", "America/Toronto"}, {"Vancouver", "America/Vancouver"}}},
        {"australia", {{"Sydney", "Australia/Sydney"}, {"Perth", "Australia/Perth"}}},
        {"brazil", {{"S\u00E3o Paulo", "America/Sao_Paulo"}}},
    };
  }();
  return table;
}

struct Alias {
  const char* zone;
  std::vector<const char*> names;
};

const std::vector<Alias>& placeAliases() {
  static const std::vector<Alias> aliases{
      {"America/Los_Angeles", {"san francisco", "sf", "la", "seattle", "las vegas", "portland", "san diego", "san jose", "california", "silicon valley", "pacific time"}},
      {"America/New_York", {"nyc", "new york city", "boston", "washington", "washington dc", "dc", "miami", "atlanta", "philadelphia", "eastern time"}},
      {"America/Chicago", {"dallas", "houston", "austin", "minneapolis", "new orleans", "texas", "central time"}},
      {"America/Denver", {"salt lake city", "mountain time"}},
      {"Europe/London", {"uk", "england", "britain", "great britain", "united kingdom", "scotland", "wales", "edinburgh", "manchester", "birmingham", "glasgow", "liverpool", "bristol", "leeds"}},
      {"Europe/Paris", {"france", "lyon", "marseille", "nice"}},
      {"Europe/Berlin", {"germany", "munich", "frankfurt", "hamburg", "cologne"}},
      {"Europe/Madrid", {"spain", "barcelona", "seville", "valencia"}},
      {"Europe/Rome", {"italy", "milan", "florence", "venice", "naples"}},
      {"Europe/Amsterdam", {"netherlands", "holland", "rotterdam"}},
      {"Europe/Brussels", {"belgium"}},
      {"Europe/Zurich", {"switzerland", "geneva", "basel"}},
      {"Europe/Vienna", {"austria"}},
      {"Europe/Stockholm", {"sweden"}},
      {"Europe/Oslo", {"norway"}},
      {"Europe/Copenhagen", {"denmark"}},
      {"Europe/Helsinki", {"finland"}},
      {"Europe/Dublin", {"ireland"}},
      {"Europe/Lisbon", {"portugal", "porto"}},
      {"Europe/Athens", {"greece"}},
      {"Europe/Warsaw", {"poland", "krakow"}},
      {"Europe/Prague", {"czech republic", "czechia"}},
      {"Europe/Istanbul", {"turkey", "t\u00FCrkiye", "ankara"}},
      {"Europe/Kyiv", {"ukraine", "kyiv", "kiev"}},
      {"Asia/Tokyo", {"japan", "osaka", "kyoto"}},
      {"Asia/Seoul", {"korea", "south korea", "busan"}},
      {"Asia/Shanghai", {"china", "beijing", "shenzhen", "guangzhou"}},
      {"Asia/Taipei", {"taiwan"}},
      {"Asia/Bangkok", {"thailand"}},
      {"Asia/Ho_Chi_Minh", {"vietnam", "hanoi", "ho chi minh city", "saigon"}},
      {"Asia/Manila", {"philippines"}},
      {"Asia/Kolkata", {"india", "delhi", "new delhi", "mumbai", "bangalore", "bengaluru", "chennai", "hyderabad", "pune"}},
      {"Asia/Karachi", {"pakistan", "lahore", "islamabad"}},
      {"Asia/Dhaka", {"bangladesh"}},
      {"Asia/Kathmandu", {"nepal"}},
      {"Asia/Dubai", {"uae", "united arab emirates", "abu dhabi"}},
      {"Asia/Riyadh", {"saudi arabia"}},
      {"Asia/Qatar", {"qatar", "doha"}},
      {"Asia/Jerusalem", {"israel", "tel aviv"}},
      {"Africa/Cairo", {"egypt"}},
      {"Africa/Lagos", {"nigeria"}},
      {"Africa/Nairobi", {"kenya"}},
      {"Africa/Johannesburg", {"south africa", "cape town"}},
      {"Africa/Casablanca", {"morocco"}},
      {"Pacific/Auckland", {"new zealand", "wellington"}},
      {"Pacific/Honolulu", {"hawaii"}},
      {"America/Anchorage", {"alaska"}},
      {"America/Mexico_City", {"mexico"}},
      {"America/Argentina/Buenos_Aires", {"argentina"}},
      {"America/Lima", {"peru"}},
      {"America/Bogota", {"colombia", "bogot\u00E1"}},
      {"America/Santiago", {"chile"}},
      {"America/Sao_Paulo", {"rio", "rio de janeiro"}},
      {"America/Toronto", {"montreal", "ottawa", "quebec"}},
      {"America/Edmonton", {"calgary"}},
      {"Asia/Singapore", {"singapore"}},
      {"Asia/Hong_Kong", {"hong kong"}},
      {"Asia/Kuala_Lumpur", {"malaysia"}},
      {"Asia/Jakarta", {"indonesia", "jakarta"}},
      {"Atlantic/Reykjavik", {"iceland", "reykjavik"}},
      {"Europe/Moscow", {"russia"}},
  };
  return aliases;
}

std::string utf8(const icu::UnicodeString& text) {
  std::string result;
  text.toUTF8String(result);
  return result;
}

// The system's location zones by the last piece of their identifiers
// ("buenos aires"), the first identifier for a name winning, then the aliases
// over them.
const std::map<std::string, std::string, std::less<>>& cityZones() {
  static const std::map<std::string, std::string, std::less<>> table = [] {
    std::map<std::string, std::string, std::less<>> names;
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::StringEnumeration> identifiers(
        icu::TimeZone::createTimeZoneIDEnumeration(UCAL_ZONE_TYPE_CANONICAL_LOCATION, nullptr, nullptr, status));
    if (U_SUCCESS(status) && identifiers) {
      while (const icu::UnicodeString* identifier = identifiers->snext(status)) {
        if (U_FAILURE(status)) break;
        const std::string zone = utf8(*identifier);
        if (zone.find('/') == std::string::npos) continue;
        const auto parts = text::pieces(zone, "/");
        if (parts.empty()) continue;
        const std::string name = lowercased(replacingAll(parts.back(), "_", " "));
        names.emplace(name, zone);
      }
    }
    for (const auto& alias : placeAliases()) {
      for (const char* name : alias.names) names[name] = alias.zone;
    }
    return names;
  }();
  return table;
}

bool isKnownZone(std::string_view identifier) {
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString canonical;
  UBool isSystem = false;
  icu::TimeZone::getCanonicalID(icu::UnicodeString::fromUTF8(identifier), canonical, isSystem, status);
  return U_SUCCESS(status) && isSystem;
}

constexpr std::string_view opener = "(?:can you tell me |could you tell me |do you know |tell me )?";

const std::string& placePattern() {
  static const std::string source =
      "^" + std::string(opener) +
      "(?:what time is it|what's the time|whats the time|what is the time|the time|what time it is|current "
      "time|the current time|time|local time|the local time)(?: right now| now)? in (.+?)(?: right now| now)?$";
  return source;
}

const std::string& timePattern() {
  static const std::string source = std::string(opener) +
                                    "(?:what time is it|what's the time|whats the time|what is the time|the "
                                    "time|what time it is|current time|the current time|time)(?: now| right "
                                    "now| please| today)?";
  return source;
}

const std::string& datePattern() {
  static const std::string source =
      std::string(opener) +
      "(?:what's the date|whats the date|what is the date|what's today's date|whats today's date|whats todays "
      "date|what is today's date|what's todays date|today's date|todays date|the date|what date is it|what date "
      "is today|what day is it|what day is today|what's today|whats today|what is today|which day is it|date|date "
      "today|the date today|what date|what's the day|whats the day)(?: now| right now| please| today)?";
  return source;
}

const std::string& yearPattern() {
  static const std::string source =
      std::string(opener) +
      "(?:what year is it|what's the year|what is the year|which year is it)(?: now| right now| please| today)?";
  return source;
}

int yearIn(Date instant, const TimeZone& zone) {
  UErrorCode status = U_ZERO_ERROR;
  icu::GregorianCalendar calendar(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone.identifier)),
                                  status);
  calendar.setTime(std::chrono::duration<double, std::milli>(instant.time_since_epoch()).count(), status);
  const int year = calendar.get(UCAL_EXTENDED_YEAR, status);
  return U_SUCCESS(status) ? year : 0;
}

}  // namespace

namespace Zones {

std::optional<std::vector<Found>> lookUp(std::string_view place) {
  std::string key = lowercased(trimmingSpaces(place));
  if (key.starts_with("the ")) key.erase(0, 4);
  key = replacingAll(key, ".", "");
  if (const auto country = countryZones().find(key); country != countryZones().end()) {
    std::vector<Found> found;
    for (const auto& [name, zone] : country->second) {
      if (isKnownZone(zone)) found.push_back({name, TimeZone{zone}});
    }
    if (found.empty()) return std::nullopt;
    return found;
  }
  if (const auto city = cityZones().find(key); city != cityZones().end() && isKnownZone(city->second)) {
    return std::vector<Found>{{titleCased(place), TimeZone{city->second}}};
  }
  return std::nullopt;
}

}  // namespace Zones

std::string timeOfDayText(Date instant, const TimeZone& zone, const Locale& locale) {
  return WhenWords{zone, locale.inEnglish()}.time(instant);
}

std::string weekdayText(Date instant, const TimeZone& zone, const Locale& locale) {
  return WhenWords{zone, locale.inEnglish()}.weekday(instant);
}

std::string todayText(Date instant, const TimeZone& zone, const Locale& locale) {
  return WhenWords{zone, locale.inEnglish()}.fullDate(instant);
}

std::string titleCased(std::string_view text) {
  const std::string trimmed(trimmingSpaces(text));
  if (trimmed != lowercased(trimmed)) return trimmed;
  std::vector<std::string> words;
  for (const auto& piece : text::pieces(trimmed, " ")) words.push_back(text::withCapitalFirst(piece));
  return text::joined(words, " ");
}

std::optional<std::string> timeAnswer(std::string_view normalised, Date now, const TimeZone& zone,
                                      const Locale& locale) {
  if (const auto match = text::pattern(placePattern()).find(normalised)) {
    const auto found = Zones::lookUp(match->text(normalised, 1));
    if (!found) return std::nullopt;
    std::vector<std::string> times;
    for (const auto& place : *found) times.push_back(timeOfDayText(now, place.zone, locale) + " in " + place.name);
    std::string answer = "It's " + replacingAll(orList(times), " or ", " and ");
    const std::string there = weekdayText(now, found->front().zone, locale);
    if (there != weekdayText(now, zone, locale)) answer += ", on " + there;
    return answer + ".";
  }
  if (matchesWhole(normalised, timePattern())) return "It's " + timeOfDayText(now, zone, locale) + ".";
  if (matchesWhole(normalised, datePattern())) return "Today is " + todayText(now, zone, locale) + ".";
  if (matchesWhole(normalised, yearPattern())) return "It's " + std::to_string(yearIn(now, zone)) + ".";
  return std::nullopt;
}

}  // namespace ostrin::engine
