#include "OstrinDesign/Style/OstrinFormat.hpp"

#include "OstrinSpec/Concurrency/Mutex.hpp"
#include "Platform/Language/LocaleSetting.hpp"
#include "Platform/Language/TimeZoneSetting.hpp"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/formattedvalue.h>
#include <unicode/locid.h>
#include <unicode/measunit.h>
#include <unicode/numberformatter.h>
#include <unicode/numfmt.h>
#include <unicode/reldatefmt.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <sstream>

namespace ostrin::OstrinFormat {
namespace {

using icu::number::NumberFormatter;
using icu::number::Precision;

constexpr std::uint64_t largestSigned = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

std::string utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

icu::Locale icuLocale(const Locale& locale) {
  return icu::Locale(locale.identifier.c_str());
}

// The unit a count is written in and the figure in that unit: bytes below
// one base, then the largest unit the count reaches. The fraction shown
// grows with the unit (none for bytes and kilobytes, one digit for
// megabytes, two from gigabytes on), as file browsers write sizes.
struct ScaledCount {
  double value = 0;
  std::size_t unit = 0;  // 0 bytes, 1 kilo, 2 mega, ...
};

ScaledCount scaled(std::uint64_t bytes, double base) {
  ScaledCount out{static_cast<double>(std::min(bytes, largestSigned)), 0};
  while (out.value >= base && out.unit < 6) {
    out.value /= base;
    ++out.unit;
  }
  // A figure that rounds up to a whole base is written in the next unit
  // ("1 MB", not "1,000 KB").
  const int digits = out.unit <= 1 ? 0 : out.unit == 2 ? 1 : 2;
  const double scale = std::pow(10.0, digits);
  if (out.unit > 0 && out.unit < 6 && std::nearbyint(out.value * scale) / scale >= base) {
    out.value /= base;
    ++out.unit;
  }
  return out;
}

icu::MeasureUnit unitAt(std::size_t unit) {
  switch (unit) {
    case 0: return icu::MeasureUnit::getByte();
    case 1: return icu::MeasureUnit::getKilobyte();
    case 2: return icu::MeasureUnit::getMegabyte();
    case 3: return icu::MeasureUnit::getGigabyte();
    case 4: return icu::MeasureUnit::getTerabyte();
    case 5: return icu::MeasureUnit::getPetabyte();
    default: {
      UErrorCode status = U_ZERO_ERROR;
      return icu::MeasureUnit::forIdentifier("exabyte", status);
    }
  }
}

icu::number::FormattedNumber formattedBytes(std::uint64_t bytes, double base, const Locale& locale,
                                            UErrorCode& status) {
  const ScaledCount count = scaled(bytes, base);
  const int digits = count.unit <= 1 ? 0 : count.unit == 2 ? 1 : 2;
  // Bytes are spelled out ("1 byte", "12 bytes"); larger units take their
  // symbols ("12 kB", "1.2 MB").
  return NumberFormatter::withLocale(icuLocale(locale))
      .unit(unitAt(count.unit))
      .unitWidth(count.unit == 0 ? UNUM_UNIT_WIDTH_FULL_NAME : UNUM_UNIT_WIDTH_SHORT)
      .precision(Precision::maxFraction(digits))
      .roundingMode(UNUM_ROUND_HALFEVEN)
      .formatDouble(count.value, status);
}

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// ICU writes kilobytes "kB"; this system writes "KB".
std::string withKilobytesInCapitals(std::string text) {
  if (endsWith(text, " kB") || endsWith(text, "\u00A0kB")) return text.substr(0, text.size() - 2) + "KB";
  if (text == "kB") return "KB";
  return text;
}

bool isBlankAt(std::string_view text, std::size_t at, std::size_t& length) {
  static constexpr std::array<std::string_view, 3> wide{"\u00A0", "\u202F", "\u2009"};
  if (text[at] == ' ' || text[at] == '\t' || text[at] == '\n') {
    length = 1;
    return true;
  }
  for (const auto blank : wide) {
    if (text.substr(at, blank.size()) == blank) {
      length = blank.size();
      return true;
    }
  }
  return false;
}

std::string trimmedBlanks(std::string_view text) {
  std::size_t length = 0;
  while (!text.empty() && isBlankAt(text, 0, length)) text.remove_prefix(length);
  bool trimmed = true;
  while (!text.empty() && trimmed) {
    trimmed = false;
    for (std::size_t width = 1; width <= 3 && width <= text.size(); ++width) {
      if (isBlankAt(text, text.size() - width, length) && length == width) {
        text.remove_suffix(width);
        trimmed = true;
        break;
      }
    }
  }
  return std::string(text);
}

std::string formattedInteger(std::int64_t value, const Locale& locale) {
  UErrorCode status = U_ZERO_ERROR;
  const auto text = NumberFormatter::withLocale(icuLocale(locale)).formatInt(value, status).toString(status);
  return U_SUCCESS(status) ? utf8(text) : std::to_string(value);
}

std::string formattedFixed(double value, int digits, const Locale& locale) {
  UErrorCode status = U_ZERO_ERROR;
  const auto text = NumberFormatter::withLocale(icuLocale(locale))
                        .precision(Precision::fixedFraction(std::max(digits, 0)))
                        .formatDouble(value, status)
                        .toString(status);
  return U_SUCCESS(status) ? utf8(text) : std::string{};
}

std::optional<double> parsedDecimal(const std::string& text, const Locale& locale) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> parser(icu::NumberFormat::createInstance(icuLocale(locale), status));
  if (U_FAILURE(status) || !parser) return std::nullopt;
  icu::Formattable result;
  parser->parse(icu::UnicodeString::fromUTF8(text), result, status);
  if (U_FAILURE(status)) return std::nullopt;
  return result.getDouble(status);
}

struct DateFormatters {
  std::map<std::string, std::unique_ptr<icu::DateFormat>> byKey;
};

Mutex<DateFormatters>& dateFormatters() {
  static Mutex<DateFormatters> formatters;
  return formatters;
}

UDate icuDate(Date date) {
  return static_cast<UDate>(std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count());
}

std::string lowercased(std::string_view text) {
  std::string out(text);
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string uppercased(std::string_view text) {
  std::string out(text);
  for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The text after the last dot of the name's last component; none for a name
// that starts with its only dot (".profile") or ends in one.
std::string pathExtension(std::string_view fileName) {
  while (fileName.size() > 1 && fileName.back() == '/') fileName.remove_suffix(1);
  if (const auto slash = fileName.rfind('/'); slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
  const auto dot = fileName.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == fileName.size()) return {};
  return std::string(fileName.substr(dot + 1));
}

// A MIME type names a file of the shared database only when it is two plain
// words joined by one slash; anything else could reach outside it.
bool isPlainMimeType(std::string_view type) {
  const auto slash = type.find('/');
  if (slash == std::string_view::npos || slash == 0 || slash + 1 == type.size()) return false;
  if (type.find('/', slash + 1) != std::string_view::npos || type.front() == '.' || type[slash + 1] == '.') return false;
  return std::all_of(type.begin(), type.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' || c == '_' || c == '/';
  });
}

std::string unescapedXML(std::string text) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> entities{
      {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}}};
  for (const auto& [entity, character] : entities) {
    for (auto at = text.find(entity); at != std::string::npos; at = text.find(entity, at + character.size()))
      text.replace(at, entity.size(), character);
  }
  return text;
}

}  // namespace

Locale currentLocale() {
  return Locale{platform::currentLocaleIdentifier()};
}

TimeZone currentTimeZone() {
  return TimeZone{platform::currentTimeZoneIdentifier()};
}

std::string size(std::uint64_t bytes, const Locale& locale) {
  UErrorCode status = U_ZERO_ERROR;
  const auto text = formattedBytes(bytes, 1000, locale, status).toString(status);
  return U_SUCCESS(status) ? withKilobytesInCapitals(utf8(text)) : std::string{};
}

std::string memory(std::uint64_t bytes, const Locale& locale) {
  UErrorCode status = U_ZERO_ERROR;
  const auto text = formattedBytes(bytes, 1024, locale, status).toString(status);
  return U_SUCCESS(status) ? utf8(text) : std::string{};
}

SizeParts sizeParts(std::uint64_t bytes, const Locale& locale) {
  UErrorCode status = U_ZERO_ERROR;
  const auto formatted = formattedBytes(bytes, 1000, locale, status);
  const icu::UnicodeString whole = formatted.toString(status);
  if (U_FAILURE(status)) return {};
  icu::UnicodeString value;
  icu::UnicodeString unit;
  icu::ConstrainedFieldPosition position;
  position.constrainCategory(UFIELD_CATEGORY_NUMBER);
  int32_t numberStart = -1;
  int32_t numberLimit = -1;
  while (formatted.nextPosition(position, status) && U_SUCCESS(status)) {
    const auto field = static_cast<UNumberFormatFields>(position.getField());
    if (field == UNUM_MEASURE_UNIT_FIELD) {
      unit += whole.tempSubStringBetween(position.getStart(), position.getLimit());
    } else if (field == UNUM_INTEGER_FIELD || field == UNUM_FRACTION_FIELD || field == UNUM_DECIMAL_SEPARATOR_FIELD ||
               field == UNUM_GROUPING_SEPARATOR_FIELD || field == UNUM_SIGN_FIELD) {
      numberStart = numberStart < 0 ? position.getStart() : std::min(numberStart, position.getStart());
      numberLimit = std::max(numberLimit, position.getLimit());
    }
  }
  // The number's parts nest (a grouping separator lies inside the integer),
  // so the value is the span from the first of them to the last.
  if (numberStart >= 0) value = whole.tempSubStringBetween(numberStart, numberLimit);
  if (value.isEmpty()) return {size(bytes, locale), ""};
  return {trimmedBlanks(utf8(value)), withKilobytesInCapitals(trimmedBlanks(utf8(unit)))};
}

std::string roundedSize(std::uint64_t bytes, const Locale& locale) {
  const SizeParts parts = sizeParts(bytes, locale);
  if (!parts.unit.empty()) {
    if (const auto figure = parsedDecimal(parts.value, locale); figure && *figure >= 100) {
      return formattedFixed(std::round(*figure), 0, locale) + " " + parts.unit;
    }
  }
  return size(bytes, locale);
}

std::string count(std::int64_t value, std::string_view singular, std::string_view plural, const Locale& locale) {
  return formattedInteger(value, locale) + " " + std::string(value == 1 ? singular : plural);
}

std::string countAndSize(std::int64_t value, std::uint64_t bytes, std::string_view singular, std::string_view plural,
                         const Locale& locale) {
  return joined({count(value, singular, plural, locale), size(bytes, locale)});
}

std::string number(std::int64_t value, const Locale& locale) {
  return formattedInteger(value, locale);
}

std::string decimal(double value, int fractionDigits, const Locale& locale) {
  return formattedFixed(value, fractionDigits, locale);
}

std::string joined(const std::vector<std::optional<std::string>>& parts) {
  std::string out;
  for (const auto& part : parts) {
    if (!part || part->empty()) continue;
    if (!out.empty()) out += " \u00B7 ";
    out += *part;
  }
  return out;
}

std::string dateTime(Date date, const Locale& locale, const TimeZone& zone) {
  return dateFormatters().withLock([&](DateFormatters& formatters) {
    const std::string key = locale.identifier + "|" + zone.identifier;
    auto& formatter = formatters.byKey[key];
    if (!formatter) {
      formatter.reset(icu::DateFormat::createDateTimeInstance(icu::DateFormat::kMediumRelative,
                                                              icu::DateFormat::kShort,
                                                              icuLocale(locale.inEnglish())));
      if (formatter)
        formatter->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone.identifier)));
    }
    if (!formatter) return std::string{};
    icu::UnicodeString text;
    formatter->format(icuDate(date), text);
    return utf8(text);
  });
}

std::size_t dateFormatterCount() {
  return dateFormatters().withLock([](DateFormatters& formatters) { return formatters.byKey.size(); });
}

std::string relativeDate(Date date, Date reference, const Locale& locale) {
  if (reference < date) date = reference;
  UErrorCode status = U_ZERO_ERROR;
  icu::RelativeDateTimeFormatter formatter(icuLocale(locale.inEnglish()), nullptr, UDAT_STYLE_LONG,
                                           UDISPCTX_CAPITALIZATION_NONE, status);
  if (U_FAILURE(status)) return {};
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(reference - date).count();
  // The largest unit the difference fills at least once, counted whole.
  struct Step {
    std::int64_t seconds;
    URelativeDateTimeUnit unit;
  };
  static constexpr std::array<Step, 7> steps{{{365 * 86400, UDAT_REL_UNIT_YEAR},
                                              {30 * 86400, UDAT_REL_UNIT_MONTH},
                                              {7 * 86400, UDAT_REL_UNIT_WEEK},
                                              {86400, UDAT_REL_UNIT_DAY},
                                              {3600, UDAT_REL_UNIT_HOUR},
                                              {60, UDAT_REL_UNIT_MINUTE},
                                              {1, UDAT_REL_UNIT_SECOND}}};
  Step chosen = steps.back();
  for (const auto& step : steps) {
    if (seconds >= step.seconds) {
      chosen = step;
      break;
    }
  }
  const auto amount = seconds / chosen.seconds;
  icu::UnicodeString text;
  formatter.format(-static_cast<double>(amount), chosen.unit, text, status);
  return U_SUCCESS(status) ? utf8(text) : std::string{};
}

std::string greeting(Date date, const Calendar& calendar) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Calendar> icuCalendar(icu::Calendar::createInstance(
      icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(calendar.zone.identifier)),
      icuLocale(calendar.locale), status));
  int hour = 12;
  if (U_SUCCESS(status) && icuCalendar) {
    icuCalendar->setTime(icuDate(date), status);
    const int read = icuCalendar->get(UCAL_HOUR_OF_DAY, status);
    if (U_SUCCESS(status)) hour = read;
  }
  if (hour < 5) return "Up late?";
  if (hour < 12) return "Good morning";
  if (hour < 17) return "Good afternoon";
  return "Good evening";
}

std::string kind(std::string_view fileName, std::string_view typeIdentifier) {
  const std::string extension = pathExtension(fileName);
  // Bundles (an application folder, a package) are named by their type; a
  // Linux desktop has none but the application folders copied from elsewhere.
  const bool bundle = typeIdentifier == "inode/directory" || lowercased(extension) == "app";
  if (!extension.empty() && extension.size() <= 5 && !bundle) return uppercased(extension);
  if (auto description = typeName(typeIdentifier); description && !description->empty()) {
    (*description)[0] = static_cast<char>(std::toupper(static_cast<unsigned char>((*description)[0])));
    return *description;
  }
  return uppercased(extension);
}

std::optional<std::string> typeName(std::string_view typeIdentifier) {
  if (!isPlainMimeType(typeIdentifier)) return std::nullopt;
  std::ifstream file("/usr/share/mime/" + std::string(typeIdentifier) + ".xml");
  if (!file) return std::nullopt;
  std::stringstream read;
  read << file.rdbuf();
  const std::string text = read.str();
  // The first comment without a language is the English description.
  static constexpr std::string_view open = "<comment>";
  const auto start = text.find(open);
  if (start == std::string::npos) return std::nullopt;
  const auto end = text.find("</comment>", start);
  if (end == std::string::npos) return std::nullopt;
  std::string description = unescapedXML(text.substr(start + open.size(), end - start - open.size()));
  if (description.empty()) return std::nullopt;
  return description;
}

}  // namespace ostrin::OstrinFormat

namespace ostrin::AppName {
namespace {

Mutex<std::string>& stored() {
  static Mutex<std::string> name{std::string("Ostrin")};
  return name;
}

}  // namespace

std::string name() {
  return stored().withLock([](std::string& value) { return value; });
}

void setName(std::string name) {
  stored().withLock([&](std::string& value) { value = std::move(name); });
}

}  // namespace ostrin::AppName
