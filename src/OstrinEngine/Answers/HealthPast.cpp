#include "OstrinEngine/Answers/HealthPast.hpp"

#include "OstrinEngine/Driver/EngineText.hpp"
#include "OstrinEngine/Answers/MacStateWords.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"
#include "Platform/Language/LocaleSetting.hpp"
#include "Platform/Language/TimeZoneSetting.hpp"

#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>

namespace ostrin::engine::HealthPast {
namespace {

using Thermal = VitalsSnapshot::Thermal;

// Calendar arithmetic in one zone: days, hours and months are added as the
// calendar adds them, so days across a clock change keep their length.
class Days {
 public:
  Days(const TimeZone& zone, const Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    calendar_ = std::make_unique<icu::GregorianCalendar>(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone.identifier)),
        icu::Locale(locale.identifier.c_str()), status);
  }

  Date startOfDay(Date instant) {
    set(instant);
    UErrorCode status = U_ZERO_ERROR;
    calendar_->set(UCAL_HOUR_OF_DAY, 0);
    calendar_->set(UCAL_MINUTE, 0);
    calendar_->set(UCAL_SECOND, 0);
    calendar_->set(UCAL_MILLISECOND, 0);
    return dateOf(calendar_->getTime(status));
  }
  Date adding(Date instant, UCalendarDateFields field, int amount) {
    set(instant);
    UErrorCode status = U_ZERO_ERROR;
    calendar_->add(field, amount, status);
    return dateOf(calendar_->getTime(status));
  }
  int weekday(Date instant) {
    set(instant);
    UErrorCode status = U_ZERO_ERROR;
    return calendar_->get(UCAL_DAY_OF_WEEK, status);
  }
  int firstWeekday() const { return calendar_->getFirstDayOfWeek(); }
  Date startOfMonth(Date instant) {
    const Date day = startOfDay(instant);
    set(day);
    UErrorCode status = U_ZERO_ERROR;
    return adding(day, UCAL_DATE, 1 - calendar_->get(UCAL_DATE, status));
  }
  bool sameDay(Date a, Date b) { return startOfDay(a) == startOfDay(b); }

 private:
  void set(Date instant) {
    UErrorCode status = U_ZERO_ERROR;
    calendar_->setTime(std::chrono::duration<double, std::milli>(instant.time_since_epoch()).count(), status);
  }
  static Date dateOf(UDate milliseconds) {
    return Date(std::chrono::duration_cast<Date::duration>(std::chrono::duration<double, std::milli>(milliseconds)));
  }

  std::unique_ptr<icu::Calendar> calendar_;
};

struct Part {
  int first;
  int last;
};

Part partOfDay(std::string_view word) {
  if (word == "morning") return {6, 12};
  if (word == "afternoon") return {12, 18};
  return {18, 24};
}

constexpr std::pair<std::string_view, int> pastWeekdayNames[] = {
    {"sunday", 1}, {"monday", 2}, {"tuesday", 3}, {"wednesday", 4}, {"thursday", 5}, {"friday", 6}, {"saturday", 7}};

Date secondsBefore(Date instant, double seconds) {
  return instant - std::chrono::duration_cast<Date::duration>(std::chrono::duration<double>(seconds));
}

double secondsBetween(Date from, Date to) {
  return std::chrono::duration<double>(to - from).count();
}

std::string bytes(std::uint64_t count) {
  constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  return MacStateWords::memoryBytes(std::min(count, largest));
}

// The first point whose value is strictly the greatest.
template <class Value>
const HealthPoint* firstGreatest(const std::vector<HealthPoint>& points, Value value) {
  const HealthPoint* kept = nullptr;
  for (const auto& point : points) {
    if (kept == nullptr || value(point) > value(*kept)) kept = &point;
  }
  return kept;
}

double average(const std::vector<HealthPoint>& points, double covered, double HealthPoint::*field) {
  double sum = 0;
  for (const auto& point : points) sum += point.*field * point.seconds;
  return sum / covered;
}

int thermalRank(Thermal thermal) {
  switch (thermal) {
    case Thermal::nominal: return 0;
    case Thermal::fair: return 1;
    case Thermal::serious: return 2;
    case Thermal::critical: return 3;
  }
  return 0;
}

bool runsHot(Thermal thermal) {
  return thermal == Thermal::serious || thermal == Thermal::critical;
}

std::vector<std::string> memoryShape(const std::vector<HealthPoint>& points, double covered, const Period& period,
                                     const WhenWords& reader, Date now) {
  const double share = average(points, covered, &HealthPoint::pressureShare);
  double peak = 0;
  std::uint64_t swap = 0;
  for (const auto& point : points) {
    peak = std::max(peak, point.memoryPeak);
    swap = std::max(swap, point.swapBytes);
  }
  std::string first = share >= 0.25 ? "Yes, often: " : share > 0 ? "Not often: " : "No: ";
  first += period.words + " memory was under pressure " + MacStateWords::percent(share) + " of the time";
  if (share > 0) {
    first += ", most " + moment(*firstGreatest(points, [](const auto& p) { return p.pressureShare; }), period, reader, now);
  }
  first += ". On average " + MacStateWords::percent(average(points, covered, &HealthPoint::memory)) +
           " of it was in use, at most " + MacStateWords::percent(peak);
  first += swap > 0 ? ", and macOS moved up to " + bytes(swap) + " to disk." : ".";
  std::vector<std::string> sentences{first};
  const auto apps = appsByMemory(appsOverPeriod(points, covered));
  if (!apps.empty()) {
    std::vector<std::string> named;
    for (std::size_t i = 0; i < apps.size() && i < 3; ++i) {
      named.push_back(apps[i].name + " (" + bytes(apps[i].memoryBytes) + " at most)");
    }
    sentences.push_back("Holding the most: " + MacStateWords::list(named) + ".");
  }
  return sentences;
}

std::vector<std::string> heatShape(const std::vector<HealthPoint>& points, double covered, const Period& period,
                                   const WhenWords& reader, Date now) {
  const std::string capitalised = text::withCapitalFirst(period.words);
  const auto* hottest = firstGreatest(points, [](const auto& p) { return thermalRank(p.thermal); });
  if (hottest != nullptr && hottest->thermal != Thermal::nominal) {
    const char* how = hottest->thermal == Thermal::fair ? "warm" : hottest->thermal == Thermal::serious ? "hot" : "very hot";
    return {capitalised + " your Mac ran " + how + " at its hottest, " + moment(*hottest, period, reader, now) +
            ", with the processor " + MacStateWords::percent(hottest->cpu) + " busy."};
  }
  return {capitalised + " your Mac ran cool throughout: the processor averaged " +
          MacStateWords::percent(average(points, covered, &HealthPoint::cpu)) + " busy."};
}

std::vector<std::string> processorShape(const std::vector<HealthPoint>& points, double covered, const Period& period,
                                        const WhenWords& reader, Date now, MacStateQuestion kind) {
  const double load = average(points, covered, &HealthPoint::cpu);
  const double pressure = average(points, covered, &HealthPoint::pressureShare);
  const auto* busiest = firstGreatest(points, [](const auto& p) { return p.cpu; });
  const bool anyHot = std::any_of(points.begin(), points.end(), [](const auto& p) { return runsHot(p.thermal); });
  const bool calm = load < 0.3 && (busiest == nullptr || busiest->cpu < 0.6) && pressure < 0.05 && !anyHot &&
                    kind == MacStateQuestion::slow;
  std::string first = calm ? "Not much was slowing it: " + period.words : text::withCapitalFirst(period.words);
  first += " the processor averaged " + MacStateWords::percent(load) + " busy";
  if (busiest != nullptr && busiest->cpu >= 0.3) {
    first += " and was busiest " + moment(*busiest, period, reader, now) + ", at " + MacStateWords::percent(busiest->cpu);
    const HealthPoint::App* top = nullptr;
    for (const auto& app : busiest->apps) {
      if (top == nullptr || app.cpu > top->cpu) top = &app;
    }
    if (top != nullptr && top->cpu >= 50) {
      first += ", when " + top->name + " was using " + MacStateWords::cores(top->cpu);
    }
  }
  std::vector<std::string> sentences{first + "."};
  auto apps = appsOverPeriod(points, covered);
  std::erase_if(apps, [](const auto& app) { return app.cpu < 20; });
  if (!apps.empty()) {
    std::vector<std::string> named;
    for (std::size_t i = 0; i < apps.size() && i < 3; ++i) {
      named.push_back(apps[i].name + " (" + MacStateWords::cores(apps[i].cpu) + " on average)");
    }
    sentences.push_back(std::string("Over that time the busiest ") + (named.size() == 1 ? "was " : "were ") +
                        MacStateWords::list(named) + ".");
  }
  if (pressure >= 0.01) sentences.push_back("Memory was under pressure " + MacStateWords::percent(pressure) + " of the time.");
  const auto* hottest = firstGreatest(points, [](const auto& p) { return thermalRank(p.thermal); });
  if (hottest != nullptr && runsHot(hottest->thermal)) {
    sentences.push_back(std::string("It ran ") + (hottest->thermal == Thermal::critical ? "very hot" : "hot") + " " +
                        moment(*hottest, period, reader, now) + ", and macOS slowed it to cool it.");
  }
  return sentences;
}

}  // namespace

std::optional<Period> period(std::string_view request, Date now, const TimeZone& zone, const Locale& locale) {
  const std::string line = " " + replacingAll(lowercased(RequestWords::firstLine(request)), "\u2019", "'") + " ";
  Days days(zone, locale);
  const Date today = days.startOfDay(now);
  const Date yesterday = days.adding(today, UCAL_DATE, -1);
  const auto hoursAfter = [&](Date day, int hours) { return days.adding(day, UCAL_HOUR_OF_DAY, hours); };

  if (const auto match = text::pattern(R"re(\byesterday(?: in the)? (morning|afternoon|evening)\b)re").find(line)) {
    const std::string word(match->text(line, 1));
    const Part part = partOfDay(word);
    return Period{hoursAfter(yesterday, part.first), hoursAfter(yesterday, part.last), "yesterday " + word};
  }
  if (text::contains(line, R"re(\blast night\b)re")) {
    return Period{hoursAfter(yesterday, 18), std::min(hoursAfter(today, 6), now), "last night"};
  }
  if (text::contains(line, R"re(\byesterday\b)re")) return Period{yesterday, today, "yesterday"};
  if (const auto match = text::pattern(R"re(\bthis (morning|afternoon|evening)\b)re").find(line)) {
    const std::string word(match->text(line, 1));
    const Part part = partOfDay(word);
    const Date start = hoursAfter(today, part.first);
    if (start >= now) return std::nullopt;
    return Period{start, std::min(hoursAfter(today, part.last), now), "this " + word};
  }
  if (text::contains(line, R"re(\b(?:earlier today|so far today|all day(?: today)?|today so far)\b)re")) {
    return Period{today, now, "today"};
  }
  if (text::contains(line, R"re(\b(?:in the |over the |for the )?(?:last|past) (?:hour|60 minutes)\b|\ban hour ago\b)re")) {
    return Period{secondsBefore(now, 3600), now, "over the past hour"};
  }
  for (const auto& [name, number] : pastWeekdayNames) {
    if (!text::contains(line, R"re(\b(?:on |last )?)re" + std::string(name) + R"re(\b)re")) continue;
    Date day = yesterday;
    while (days.weekday(day) != number) day = days.adding(day, UCAL_DATE, -1);
    const std::string display = text::withCapitalFirst(name);
    if (const auto match = text::pattern(std::string(name) + " (morning|afternoon|evening)").find(line)) {
      const std::string word(match->text(line, 1));
      const Part part = partOfDay(word);
      return Period{hoursAfter(day, part.first), hoursAfter(day, part.last), "on " + display + " " + word};
    }
    return Period{day, days.adding(day, UCAL_DATE, 1), "on " + display};
  }
  if (text::contains(line, R"re(\b(?:over |at )?(?:the |this |last )?weekend\b)re")) {
    Date saturday = today;
    while (days.weekday(saturday) != 7 || saturday >= now) saturday = days.adding(saturday, UCAL_DATE, -1);
    return Period{saturday, std::min(days.adding(saturday, UCAL_DATE, 2), now), "over the weekend"};
  }
  if (text::contains(line, R"re(\blast week\b)re") && !text::contains(line, R"re(\b(?:past|over the) week\b)re")) {
    Date weekStart = today;
    while (days.weekday(weekStart) != days.firstWeekday()) weekStart = days.adding(weekStart, UCAL_DATE, -1);
    return Period{days.adding(weekStart, UCAL_DATE, -7), weekStart, "last week"};
  }
  if (text::contains(line,
                     R"re(\b(?:all|this|the past|the last|over the|past|during the) week\b|\b(?:last|past) (?:7|seven) days\b|\ball week\b)re")) {
    return Period{secondsBefore(now, 604800), now, "over the past week"};
  }
  if (text::contains(line, R"re(\blast month\b)re") && !text::contains(line, R"re(\b(?:past|over the) month\b)re")) {
    const Date monthStart = days.startOfMonth(now);
    return Period{days.adding(monthStart, UCAL_MONTH, -1), monthStart, "last month"};
  }
  if (text::contains(line, R"re(\b(?:all|this|the past|the last|over the|past) month\b|\b(?:last|past) (?:30|thirty) days\b)re")) {
    return Period{secondsBefore(now, 2592000), now, "over the past month"};
  }
  return std::nullopt;
}

bool asksAboutPast(std::string_view request, Date now, const TimeZone& zone, const Locale& locale) {
  switch (macQuestionKind(request)) {
    case MacStateQuestion::slow:
    case MacStateQuestion::memoryUse:
    case MacStateQuestion::memorySize:
    case MacStateQuestion::heat:
    case MacStateQuestion::fan:
    case MacStateQuestion::processor:
    case MacStateQuestion::overall: return period(request, now, zone, locale).has_value();
    case MacStateQuestion::keepAwake:
    case MacStateQuestion::healthScore:
    case MacStateQuestion::battery:
    case MacStateQuestion::uptime:
    case MacStateQuestion::network:
    case MacStateQuestion::energy:
    case MacStateQuestion::diskActivity:
    case MacStateQuestion::none: return false;
  }
  return false;
}

bool asksAboutPast(std::string_view request) {
  return asksAboutPast(request, std::chrono::system_clock::now(), TimeZone{platform::currentTimeZoneIdentifier()},
                       Locale{platform::currentLocaleIdentifier()});
}

std::vector<HealthPoint::App> appsOverPeriod(const std::vector<HealthPoint>& points, double covered) {
  std::map<std::string, HealthPoint::App> byName;
  for (const auto& point : points) {
    for (const auto& app : point.apps) {
      auto& entry = byName.try_emplace(app.name, HealthPoint::App{app.name, 0, 0, std::nullopt}).first->second;
      entry.cpu += app.cpu * point.seconds;
      entry.memoryBytes = std::max(entry.memoryBytes, app.memoryBytes);
    }
  }
  std::vector<HealthPoint::App> apps;
  for (auto& [name, app] : byName) {
    app.cpu /= covered;
    apps.push_back(std::move(app));
  }
  std::stable_sort(apps.begin(), apps.end(), [](const auto& a, const auto& b) { return a.cpu > b.cpu; });
  return apps;
}

std::vector<HealthPoint::App> appsByMemory(std::vector<HealthPoint::App> apps) {
  std::stable_sort(apps.begin(), apps.end(), [](const auto& a, const auto& b) { return a.memoryBytes > b.memoryBytes; });
  return apps;
}

std::string moment(const HealthPoint& point, const Period& period, const WhenWords& reader, Date now) {
  const Date middle = point.start + std::chrono::duration_cast<Date::duration>(std::chrono::duration<double>(point.seconds / 2));
  const std::string time = reader.time(middle);
  if (secondsBetween(period.start, period.end) <= 129600) return "around " + time;
  Days days(reader.zone, reader.locale);
  std::string day;
  if (days.sameDay(middle, now)) {
    day = "today";
  } else if (days.sameDay(middle, days.adding(now, UCAL_DATE, -1))) {
    day = "yesterday";
  } else if (secondsBetween(middle, now) >= 518400) {
    day = "on " + reader.longDate(middle);
  } else {
    day = "on " + reader.weekday(middle);
  }
  return day + " around " + time;
}

std::string answer(std::string_view request, const Period& period, const std::vector<HealthPoint>& points,
                   std::optional<Date> firstDate, Date now, const WhenWords& reader) {
  const WhenWords english{reader.zone, reader.locale.inEnglish()};
  double covered = 0;
  for (const auto& point : points) covered += point.seconds;
  if (!(covered > 0)) {
    std::string text = "Ostrin has no record of your Mac " + period.words + ": it keeps one only while it is open";
    if (firstDate) text += ", and its record begins " + english.dateTime(*firstDate, false);
    return text + ".";
  }
  const auto kind = macQuestionKind(request);
  std::vector<std::string> sentences;
  switch (kind) {
    case MacStateQuestion::memoryUse:
    case MacStateQuestion::memorySize: sentences = memoryShape(points, covered, period, english, now); break;
    case MacStateQuestion::heat:
    case MacStateQuestion::fan: sentences = heatShape(points, covered, period, english, now); break;
    case MacStateQuestion::keepAwake:
    case MacStateQuestion::healthScore:
    case MacStateQuestion::slow:
    case MacStateQuestion::processor:
    case MacStateQuestion::battery:
    case MacStateQuestion::overall:
    case MacStateQuestion::uptime:
    case MacStateQuestion::network:
    case MacStateQuestion::energy:
    case MacStateQuestion::diskActivity:
    case MacStateQuestion::none: sentences = processorShape(points, covered, period, english, now, kind); break;
  }
  const double span = secondsBetween(period.start, std::min(now, period.end));
  if (covered < 0.9 * std::max(span, 1.0)) {
    sentences.push_back("Ostrin was open for " + MacStateWords::duration(covered) +
                        " of it, and keeps a record only while it is open.");
  }
  return text::joined(sentences, " ");
}

}  // namespace ostrin::engine::HealthPast
