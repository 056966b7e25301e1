#include "OstrinVitals/Checkup/CheckupBuild.hpp"

#include "Platform/Language/ByteCountText.hpp"
#include "Platform/Language/LocaleSetting.hpp"

#include <unicode/locid.h>
#include <unicode/measunit.h>
#include <unicode/numberformatter.h>
#include <unicode/reldatefmt.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <limits>

namespace ostrin::vitals {

void CheckupBuild::section(CheckupArea area, std::string verdict, std::vector<CheckupReading> readings,
                           CheckupStatus whenEmpty, std::optional<std::string> listTitle,
                           std::vector<CheckupItem> items) {
  CheckupStatus status = readings.empty() ? whenEmpty : CheckupStatus::good;
  for (const auto& r : readings) status = std::max(status, r.status);
  sections.push_back(
      CheckupSection{area, std::move(verdict), status, std::move(readings), std::move(listTitle), std::move(items)});
}

void CheckupBuild::part(CheckupArea area, std::int64_t lost, std::int64_t most) {
  parts.push_back(CheckupScore::Part{area, std::min(lost, most), most, sections.back().verdict});
}

void CheckupBuild::finding(std::string id, CheckupArea area, CheckupStatus status, std::string title,
                           std::string detail, std::string why, std::optional<CheckupAction> action) {
  findings.push_back(CheckupFinding{std::move(id), area, status, std::move(title), std::move(detail), std::move(why),
                                    std::move(action)});
}

CheckupReading checkupReading(std::string id, std::string title, std::string value, std::string meaning,
                              std::optional<std::string> why, CheckupStatus status, std::string source,
                              std::optional<CheckupAction> action) {
  return CheckupReading{std::move(id),      std::move(title),  std::move(value),
                        std::move(meaning), std::move(why),    status,
                        std::move(source),  std::move(action), false};
}

CheckupAction settingsAction(std::string address, std::string pane) {
  return CheckupAction{CheckupAction::OpenSettings{std::move(address), std::move(pane)}};
}

std::string checkupPercent(double fraction) {
  if (!(fraction > 0)) return "0%";
  return std::to_string(std::llround(std::min(fraction, 1.0) * 100)) + "%";
}

std::string checkupMemoryBytes(std::uint64_t bytes) {
  return platform::memoryByteCount(std::min<std::uint64_t>(bytes, std::numeric_limits<std::int64_t>::max()));
}

std::string checkupFileBytes(std::uint64_t bytes) {
  return platform::fileByteCount(std::min<std::uint64_t>(bytes, std::numeric_limits<std::int64_t>::max()));
}

std::string countWords(std::int64_t count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string minutesWords(std::int64_t minutes) {
  if (minutes <= 59) return std::to_string(minutes) + " min";
  const auto hours = minutes / 60;
  const auto rest = minutes % 60;
  return rest == 0 ? std::to_string(hours) + " h" : std::to_string(hours) + " h " + std::to_string(rest) + " min";
}

namespace {

icu::Locale wordingLocale() {
  return icu::Locale::createCanonical(platform::currentLocaleIdentifier().c_str());
}

std::string utf8Of(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace

std::string temperatureWords(double celsius) {
  UErrorCode status = U_ZERO_ERROR;
  const auto formatted = icu::number::NumberFormatter::withLocale(wordingLocale())
                             .unit(icu::MeasureUnit::getCelsius())
                             .unitWidth(UNUM_UNIT_WIDTH_SHORT)
                             .precision(icu::number::Precision::integer())
                             .formatDouble(celsius, status);
  const auto text = formatted.toString(status);
  if (U_FAILURE(status)) return std::to_string(std::lround(celsius)) + " °C";
  return utf8Of(text);
}

std::string relativeWhen(Date date, Date now) {
  UErrorCode status = U_ZERO_ERROR;
  icu::RelativeDateTimeFormatter formatter(wordingLocale(), nullptr, UDAT_STYLE_LONG, UDISPCTX_CAPITALIZATION_NONE,
                                           status);
  if (U_FAILURE(status)) return {};
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - date).count();
  const auto magnitude = seconds < 0 ? -seconds : seconds;
  // The largest unit the difference fills at least once, counted whole.
  struct WhenStep {
    std::int64_t seconds;
    URelativeDateTimeUnit unit;
  };
  static constexpr std::array<WhenStep, 7> steps{{{365 * 86400, UDAT_REL_UNIT_YEAR},
                                                  {30 * 86400, UDAT_REL_UNIT_MONTH},
                                                  {7 * 86400, UDAT_REL_UNIT_WEEK},
                                                  {86400, UDAT_REL_UNIT_DAY},
                                                  {3600, UDAT_REL_UNIT_HOUR},
                                                  {60, UDAT_REL_UNIT_MINUTE},
                                                  {1, UDAT_REL_UNIT_SECOND}}};
  WhenStep chosen = steps.back();
  for (const auto& step : steps) {
    if (magnitude >= step.seconds) {
      chosen = step;
      break;
    }
  }
  const double amount = static_cast<double>(magnitude / chosen.seconds);
  icu::UnicodeString text;
  formatter.formatNumeric(seconds < 0 ? amount : -amount, chosen.unit, text, status);
  if (U_FAILURE(status)) return {};
  return utf8Of(text);
}

Date startOfDay(Date moment) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
  std::tm local{};
  if (::localtime_r(&seconds, &local) == nullptr) return moment;
  local.tm_hour = 0;
  local.tm_min = 0;
  local.tm_sec = 0;
  local.tm_isdst = -1;
  const std::time_t midnight = std::mktime(&local);
  return midnight == -1 ? moment : std::chrono::system_clock::from_time_t(midnight);
}

}  // namespace ostrin::vitals
