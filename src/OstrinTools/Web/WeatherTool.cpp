#include "OstrinTools/Web/WeatherTool.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/WhenWords.hpp"
#include "OstrinSpec/Network/WeatherLooking.hpp"
#include "OstrinTools/Web/WebTools.hpp"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace ostrin::tools {
namespace {

// Place words that mean where the computer is, or no place at all.
constexpr std::array<std::string_view, 14> hereWords{
    "here", "outside", "local", "my location", "current location", "my area", "near me", "where i am",
    "today", "tomorrow", "now", "weather", "the weather", "this week"};

const TimeZone weatherUTC{"UTC"};

long long roundedAway(double value) { return std::llround(value); }

// The whole numbers between the separators; none when a piece is not one.
std::optional<std::vector<int>> wholeNumbers(std::string_view text, char separator) {
  std::vector<int> numbers;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(text.find(separator, start), text.size());
    const std::string_view piece = text.substr(start, end - start);
    int number = 0;
    const auto [last, error] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
    if (piece.empty() || error != std::errc{} || last != piece.data() + piece.size()) return std::nullopt;
    numbers.push_back(number);
    if (end == text.size()) return numbers;
    start = end + 1;
  }
}

std::optional<Date> weatherDay(const std::string& text, const Locale& locale) {
  const auto numbers = wholeNumbers(text, '-');
  if (!numbers || numbers->size() != 3) return std::nullopt;
  return Calendar{weatherUTC, locale}.date((*numbers)[0], (*numbers)[1], (*numbers)[2]);
}

std::string dayText(const std::string& text, const WhenWords& words) {
  const auto day = weatherDay(text, words.locale);
  return day ? words.dayMonthYear(*day) : text;
}

std::string weekdayName(const std::string& text, const WhenWords& words) {
  const auto day = weatherDay(text, words.locale);
  return day ? words.weekday(*day) : text;
}

std::string clockText(const std::string& text, const WhenWords& words) {
  const auto numbers = wholeNumbers(text, ':');
  if (!numbers || numbers->size() != 2) return text;
  const int hour = (*numbers)[0], minute = (*numbers)[1];
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return text;
  return words.clockTime(hour, minute);
}

}  // namespace

WeatherTool::WeatherTool()
    : spec_(WebTools::spec("get_weather",
                           "Get the weather now and for the coming week at a place the user named, from Apple Weather.",
                           "Check the weather", "place", ParameterRole::query,
                           "The place the weather is for, in the user's own words", WebSource::weather)) {}

std::string WeatherTool::temperatureText(double celsius) {
  return std::to_string(roundedAway(celsius)) + " \u00B0C (" + std::to_string(roundedAway(celsius * 9 / 5 + 32)) +
         " \u00B0F)";
}

std::string WeatherTool::percentText(double fraction) { return std::to_string(roundedAway(fraction * 100)) + "%"; }

std::vector<std::string> WeatherTool::lines(const WeatherReport& report, const Locale& locale) {
  const WhenWords words{weatherUTC, locale.inEnglish()};
  std::vector<std::string> lines;
  lines.push_back("Weather for " + report.place + ", in its own time zone (" + report.timeZone + "):");
  lines.push_back("Now: " + report.now.condition + ", " + temperatureText(report.now.temperature) + ", feels like " +
                  temperatureText(report.now.feelsLike) + ", humidity " + percentText(report.now.humidity) +
                  ", wind " + std::to_string(roundedAway(report.now.windKilometresPerHour)) + " km/h.");
  for (std::size_t index = 0; index < report.days.size(); ++index) {
    const WeatherReport::Day& day = report.days[index];
    const std::string label = index == 0 ? "Today" : index == 1 ? "Tomorrow" : weekdayName(day.date, words);
    std::string line = label + " (" + dayText(day.date, words) + "): " + day.condition + ", high " +
                       temperatureText(day.high) + ", low " + temperatureText(day.low) + ", chance of rain " +
                       percentText(day.chanceOfRain);
    if (day.sunrise && day.sunset) {
      line += ", sunrise " + clockText(*day.sunrise, words) + ", sunset " + clockText(*day.sunset, words);
    }
    lines.push_back(line + ".");
  }
  lines.push_back("Source: " + report.attribution + " (" + report.attributionPage + ").");
  return lines;
}

std::string WeatherTool::place(const ToolCall& call, const ToolContext& context) const {
  std::string words = WebTools::words(Arguments(call, spec_), "place", "place");
  const std::string key = lowercased(
      trimmingWhere(words, [](std::int32_t c) { return c < 0 || u_ispunct(c) || u_isUWhiteSpace(c); }));
  if (std::find(hereWords.begin(), hereWords.end(), key) != hereWords.end())
    throw ToolFailure(ToolFailure::Kind::unavailable,
                      "Say which place the weather is for, such as a city. Ostrin does not send where this Mac is, so "
                      "it cannot look up the weather here.");
  if (!context.weather)
    throw ToolFailure(ToolFailure::Kind::unavailable, "Weather is not set up in this copy of Ostrin yet. Nothing was sent.");
  return words;
}

std::vector<Change> WeatherTool::plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) {
  place(call, context);
  if (auto reason = context.weather->unreadyReason(stop)) throw ToolFailure(ToolFailure::Kind::unavailable, *reason);
  return {};
}

ToolResult WeatherTool::run(const ToolCall& call, const ToolContext& context, std::stop_token stop) {
  const std::string words = place(call, context);
  WeatherReport report;
  try {
    report = context.weather->weather(words, context.run, stop);
  } catch (...) {
    throw WebTools::failure(std::current_exception(), "The weather for \"" + words + "\"");
  }
  ToolResult result;
  result.count = 1;
  result.digest = report.attribution + " has the weather for " + report.place + ".";
  std::string detail;
  for (const std::string& line : lines(report, context.locale)) detail += (detail.empty() ? "" : "\n") + line;
  result.detail = detail;
  JSONValue::Array days;
  for (const WeatherReport::Day& day : report.days) {
    days.push_back(JSONValue::object({{"date", day.date},
                                      {"condition", day.condition},
                                      {"high", day.high},
                                      {"low", day.low},
                                      {"rain", day.chanceOfRain}}));
  }
  result.data = JSONValue::object(
      {{"place", report.place},
       {"time_zone", report.timeZone},
       {"now", JSONValue::object({{"condition", report.now.condition}, {"celsius", report.now.temperature}})},
       {"days", JSONValue(std::move(days))},
       {"attribution", report.attribution + " (" + report.attributionPage + ")"}});
  result.rich = RichResult{RichResult::Weather{std::move(report)}};
  return result;
}

}  // namespace ostrin::tools
