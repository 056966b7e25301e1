#include "OstrinSpec/Language/WrittenDates.hpp"

#include "OstrinSpec/Language/WhenWords.hpp"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace ostrin {
namespace {

void checkPattern(UErrorCode status) {
  if (U_FAILURE(status)) throw std::runtime_error(std::string("ICU regular expression failed: ") + u_errorName(status));
}

std::unique_ptr<const icu::RegexPattern> compiled(const char* source) {
  UErrorCode status = U_ZERO_ERROR;
  UParseError where{};
  std::unique_ptr<const icu::RegexPattern> pattern(
      icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(source), 0, where, status));
  checkPattern(status);
  return pattern;
}

// Groups 1-3: day, month, year written day first; groups 4-6: month, day,
// year written month first.
const icu::RegexPattern& datePattern() {
  static const auto pattern = compiled(
      "\\b(?:([0-3]?\\d)\\s+(January|February|March|April|May|June|July|August|September|October|November|December)"
      "\\s+(\\d{3,4})|(January|February|March|April|May|June|July|August|September|October|November|December)"
      "\\s+([0-3]?\\d),?\\s+(\\d{3,4}))\\b");
  return *pattern;
}

const icu::RegexPattern& dayPattern() {
  static const auto pattern = compiled("\\b0?3\\b");
  return *pattern;
}

std::string toUTF8(const icu::UnicodeString& text) {
  std::string result;
  text.toUTF8String(result);
  return result;
}

void replaceAll(std::string& text, std::string_view placeholder, std::string_view replacement) {
  for (std::size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + replacement.size())) {
    text.replace(at, placeholder.size(), replacement);
  }
}

std::string filled(std::string dateTemplate, int day, std::string_view month, std::string_view year) {
  replaceAll(dateTemplate, "{d}", std::to_string(day));
  replaceAll(dateTemplate, "{m}", month);
  replaceAll(dateTemplate, "{y}", year);
  return dateTemplate;
}

// A day of plain ASCII digits from 1 to 31; the pattern's digits may be of
// any script, which are not read as a day.
std::optional<int> dayOf(const icu::UnicodeString& text) {
  int day = 0;
  for (int32_t i = 0; i < text.length(); ++i) {
    const char16_t c = text.charAt(i);
    if (c < u'0' || c > u'9') return std::nullopt;
    day = day * 10 + (c - u'0');
  }
  if (text.isEmpty() || day < 1 || day > 31) return std::nullopt;
  return day;
}

struct Found {
  int32_t start;
  int32_t end;
  icu::UnicodeString day;
  icu::UnicodeString month;
  icu::UnicodeString year;
};

}  // namespace

std::string WrittenDates::dateTemplate(const Locale& locale) {
  using namespace std::chrono;
  const Date sample = sys_days{year{2001} / February / 3};
  std::string text = WhenWords{TimeZone{"GMT"}, locale.inEnglish()}.dayMonthYear(sample);
  replaceAll(text, "2001", "{y}");
  replaceAll(text, "February", "{m}");

  icu::UnicodeString written = icu::UnicodeString::fromUTF8(text);
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::RegexMatcher> matcher(dayPattern().matcher(written, status));
  checkPattern(status);
  if (matcher->find(status)) {
    const int32_t start = matcher->start(status);
    const int32_t end = matcher->end(status);
    checkPattern(status);
    written.replace(start, end - start, u"{d}");
  }
  checkPattern(status);
  text = toUTF8(written);

  const bool complete = text.find("{d}") != std::string::npos && text.find("{m}") != std::string::npos &&
                        text.find("{y}") != std::string::npos;
  return complete ? text : "{d} {m} {y}";
}

std::string WrittenDates::format(int day, std::string_view month, std::string_view year, const Locale& locale) {
  return filled(dateTemplate(locale), day, month, year);
}

std::string WrittenDates::rewrite(std::string_view text, const Locale& locale) {
  icu::UnicodeString result =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::RegexMatcher> matcher(datePattern().matcher(result, status));
  checkPattern(status);
  std::vector<Found> found;
  while (matcher->find(status)) {
    const bool dayFirst = matcher->start(1, status) >= 0;
    found.push_back(Found{matcher->start(status), matcher->end(status), matcher->group(dayFirst ? 1 : 5, status),
                          matcher->group(dayFirst ? 2 : 4, status), matcher->group(dayFirst ? 3 : 6, status)});
  }
  checkPattern(status);
  if (found.empty()) return std::string(text);

  const std::string dateTemplate = WrittenDates::dateTemplate(locale);
  // From the last to the first, so that each replacement leaves the earlier
  // positions where they were.
  for (auto it = found.rbegin(); it != found.rend(); ++it) {
    const auto day = dayOf(it->day);
    if (!day) continue;
    const std::string written = filled(dateTemplate, *day, toUTF8(it->month), toUTF8(it->year));
    result.replace(it->start, it->end - it->start, icu::UnicodeString::fromUTF8(written));
  }
  return toUTF8(result);
}

}  // namespace ostrin
