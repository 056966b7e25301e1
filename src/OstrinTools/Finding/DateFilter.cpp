#include "OstrinTools/Finding/DateFilter.hpp"

#include "OstrinSpec/Coding/Hashing.hpp"
#include "OstrinSpec/Language/Locale.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Catalog/Arguments.hpp"
#include "OstrinTools/Finding/FileFacts.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace ostrin::tools {
namespace {

constexpr std::array<std::string_view, 7> olderWords{"older", "more than", "over ", "before", "until", "not ", "at least"};
constexpr std::array<std::string_view, 11> newerWords{"since", "after", "from ",     "last",  "past", "within",
                                                      "this ",  "recent", "under ", "less than", "newer"};
constexpr std::array<std::string_view, 3> oneWords{"a", "an", "one"};

std::vector<std::string> wordsOf(std::string_view text) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t space = std::min(text.find(' ', start), text.size());
    if (space > start) words.emplace_back(text.substr(start, space - start));
    start = space + 1;
  }
  return words;
}

template <std::size_t N>
bool holdsAny(std::string_view text, const std::array<std::string_view, N>& words) {
  for (const auto word : words) {
    if (text.find(word) != std::string_view::npos) return true;
  }
  return false;
}

// Days of the filter follow the person's zone; no week is read, so the
// locale does not matter.
Calendar calendarIn(const TimeZone& zone) {
  return Calendar{zone, Locale{}};
}

// A whole decimal number, as a standard parse with a point reads it.
std::optional<double> numberWord(std::string_view word) {
  if (word.empty()) return std::nullopt;
  const std::string text(word);
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  // strtod also reads hexadecimal, infinity and the locale's own point;
  // only plain decimals count.
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return std::nullopt;
  }
  return value;
}

std::optional<long> wholeNumber(std::string_view text) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

Date DateFilter::date() const {
  return std::visit([](const auto& limit) { return limit.date; }, limit);
}

std::optional<double> DateFilter::unitSeconds(std::string_view word) {
  if (word == "hour" || word == "hours") return 3600;
  if (word == "day" || word == "days") return 86400;
  if (word == "week" || word == "weeks") return 604800;
  if (word == "month" || word == "months") return 2592000;
  if (word == "year" || word == "years") return 31536000;
  return std::nullopt;
}

std::optional<Date> DateFilter::writtenDay(std::string_view phrase, const TimeZone& zone) {
  for (const auto& word : wordsOf(phrase)) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= word.size()) {
      const std::size_t dash = std::min(word.find('-', start), word.size());
      if (dash > start) pieces.push_back(word.substr(start, dash - start));
      start = dash + 1;
    }
    if (pieces.size() != 3) continue;
    const auto year = wholeNumber(pieces[0]);
    const auto month = wholeNumber(pieces[1]);
    const auto day = wholeNumber(pieces[2]);
    if (!year || !month || !day || *year < 1970 || *year > 9999 || *month < 1 || *month > 12 || *day < 1 || *day > 31)
      continue;
    if (const auto made = calendarIn(zone).date(static_cast<int>(*year), static_cast<int>(*month),
                                                 static_cast<int>(*day))) {
      return made;
    }
  }
  return std::nullopt;
}

DateFilter DateFilter::fromWords(std::string_view words, Date now, const TimeZone& zone) {
  const auto refusal = [&] {
    return ToolFailure(ToolFailure::Kind::invalid,
                       "\"" + std::string(words) +
                           "\" is not a time find_files understands. Use a form like: today, yesterday, last 7 days, "
                           "last 2 weeks, since 2026-10-01, older than 90 days, before 2026-10-01.");
  };
  const std::vector<std::string> pieces = wordsOf(Arguments::foldedName(words));
  std::string t;
  for (const auto& piece : pieces) t += (t.empty() ? "" : " ") + piece;

  const Calendar calendar = calendarIn(zone);
  const auto today = calendar.startOfDay(now);
  if (!today) throw refusal();
  const Date start = *today;
  if (t == "today") return {Since{start}};
  if (t == "recent" || t == "recently") return {Since{now - std::chrono::seconds(604800)}};
  if (t == "yesterday" || t == "since yesterday") {
    const auto day = calendar.adding(Calendar::Unit::day, -1, start);
    if (!day) throw refusal();
    return {Since{*day}};
  }
  const bool older = holdsAny(t, olderWords);
  const bool newer = holdsAny(t, newerWords);
  if (const auto day = writtenDay(t, zone)) {
    if (older == newer) throw refusal();
    if (older) return {Before{*day}};
    return {Since{*day}};
  }
  const std::vector<std::string> tokens = wordsOf(t);
  std::size_t unitAt = tokens.size();
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (unitSeconds(tokens[i])) {
      unitAt = i;
      break;
    }
  }
  if (unitAt == tokens.size()) throw refusal();
  const double seconds = *unitSeconds(tokens[unitAt]);

  std::optional<double> count;
  if (unitAt > 0) {
    const std::string& before = tokens[unitAt - 1];
    if (const auto number = numberWord(before)) {
      if (*number > 0 && *number < 100000) count = *number;
    } else if (std::find(oneWords.begin(), oneWords.end(), before) != oneWords.end()) {
      count = 1;
    }
  }
  if (!count) {
    const bool anyNumber = std::any_of(tokens.begin(), tokens.end(),
                                       [](const std::string& token) { return numberWord(token).has_value(); });
    if (newer && !older && !anyNumber) {
      count = 1;
    } else {
      throw refusal();
    }
  }

  bool isBefore = false;
  if (t.ends_with(" ago")) {
    if (!older) throw refusal();
    if (newer && t.find("not ") == std::string::npos) throw refusal();
    isBefore = true;
  } else if (older && newer) {
    if (t.find("not ") == std::string::npos) throw refusal();
    isBefore = true;
  } else {
    isBefore = older;
  }
  const Date date = now - std::chrono::duration_cast<Date::duration>(std::chrono::duration<double>(*count * seconds));
  if (isBefore) return {Before{date}};
  return {Since{date}};
}

std::string DateFilter::describe(const TimeZone& zone) const {
  return std::string(is<Before>() ? "not changed or opened since " : "changed or opened since ") +
         isoDay(date(), zone);
}

bool DateFilter::matches(const FileFacts& item) const {
  const auto touched = item.lastTouched();
  if (!touched) return false;
  if (is<Before>()) return *touched < date();
  return *touched >= date();
}

}  // namespace ostrin::tools

std::size_t std::hash<ostrin::tools::DateFilter>::operator()(const ostrin::tools::DateFilter& value) const noexcept {
  return ostrin::hashFields(value.is<ostrin::tools::DateFilter::Before>(), value.date());
}
