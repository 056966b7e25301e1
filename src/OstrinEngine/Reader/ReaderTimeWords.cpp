#include "OstrinEngine/Reader/Reader.hpp"
#include "OstrinEngine/Reader/ReaderWords.hpp"
#include "OstrinEngine/Reader/WholeNumber.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace ostrin::engine {
namespace {

using DateField = FileSelection::DateField;
using DateLimit = FileSelection::DateLimit;
using Index = std::ptrdiff_t;
// A limit and the number of words it took.
using Found = std::optional<std::pair<DateLimit, std::size_t>>;

constexpr std::int64_t secondsPerDay = 86400;

using ReaderWords::isOneOf;

// The lower form at an index; outside the words, the empty text, which no
// word list holds.
std::string_view at(const std::vector<std::string>& lower, Index index) {
  if (index < 0 || index >= static_cast<Index>(lower.size())) return {};
  return lower[static_cast<std::size_t>(index)];
}

std::optional<std::int64_t> unitDays(std::string_view word) {
  const auto& table = ReaderWords::spanDays();
  const auto found = table.find(word);
  if (found == table.end()) return std::nullopt;
  return found->second;
}

std::optional<std::int64_t> numberWord(std::string_view word) {
  const auto& table = ReaderWords::numberWords();
  const auto found = table.find(word);
  if (found == table.end()) return std::nullopt;
  return found->second;
}

// The instant a number of days before now, each day 86400 seconds. A span too
// long for the clock reaches to the clock's earliest or latest whole day, so
// the limit still says "long ago" or "far ahead" and still codes as a date.
Date daysBefore(Date now, std::int64_t days) {
  using std::chrono::seconds;
  const auto limitSeconds = std::chrono::duration_cast<seconds>(Date::duration::max()).count() - secondsPerDay;
  const auto nowSeconds = std::chrono::floor<seconds>(now);
  std::int64_t spanSeconds = 0;
  std::int64_t targetSeconds = 0;
  if (__builtin_mul_overflow(days, secondsPerDay, &spanSeconds) ||
      __builtin_sub_overflow(nowSeconds.time_since_epoch().count(), spanSeconds, &targetSeconds))
    targetSeconds = days > 0 ? -limitSeconds : limitSeconds;
  targetSeconds = std::clamp<std::int64_t>(targetSeconds, -limitSeconds, limitSeconds);
  return Date(seconds(targetSeconds)) + (now - nowSeconds);
}

struct TimeReading {
  const std::vector<Word>& words;
  const std::vector<std::string>& lower;
  const Reader& reader;
  std::optional<DateField> field;
  Index start;

  std::string_view word(Index index) const { return at(lower, index); }

  Found limit(std::optional<Date> since, std::optional<Date> before, DateField chosen, Index taken) const {
    const auto count = static_cast<std::size_t>(std::max<Index>(taken, 0));
    return std::pair{DateLimit{since, before, chosen, ReaderWords::phraseOf(count, words, static_cast<std::size_t>(start))},
                     count};
  }
  DateField arrivedUnlessGiven() const { return field.value_or(DateField::arrived); }
  DateField touchedUnlessGiven() const { return field.value_or(DateField::touched); }
  DateField changedUnlessGiven() const { return field.value_or(DateField::changed); }

  std::optional<std::pair<std::int64_t, std::size_t>> daysAt(Index index) const {
    if (index < 0) return std::nullopt;
    return ReaderWords::daysAt(static_cast<std::size_t>(index), lower);
  }

  Found year() const {
    const bool preposition = isOneOf(word(start), {"from", "in", "of", "during", "for"});
    const Index i = preposition ? start + 1 : start;
    if (word(i).size() != 4) return std::nullopt;
    const auto number = wholeNumber(word(i));
    if (!number || *number < 1990 || *number > 2099) return std::nullopt;
    if (!preposition) {
      // A bare year stands before the words it dates ("2023 photos"); after
      // "called" or "to" it is a name.
      if (i + 1 >= static_cast<Index>(lower.size()) || !ReaderWords::followsYear(word(start + 1))) return std::nullopt;
      if (isOneOf(word(i - 1), {"called", "named", "titled", "to", "as"})) return std::nullopt;
    }
    const int y = static_cast<int>(*number);
    const auto since = reader.calendar.date(y, 1, 1);
    const auto before = reader.calendar.date(y + 1, 1, 1);
    if (!since || !before) return std::nullopt;
    return limit(since, before, changedUnlessGiven(), i - start + 1);
  }

  Found days() const {
    const std::string_view first = word(start);
    if (first == "today" || first == "tonight" || first == "yesterday") {
      const auto today = reader.calendar.startOfDay(reader.now);
      if (!today) return std::nullopt;
      if (first == "yesterday")
        return limit(reader.calendar.adding(Calendar::Unit::day, -1, *today), today, arrivedUnlessGiven(), 1);
      return limit(today, std::nullopt, arrivedUnlessGiven(), 1);
    }
    if (isOneOf(first, {"recent", "recently", "lately"})) {
      // "the most recent" picks the newest file; it bounds no dates.
      if (word(start - 1) == "most") return std::nullopt;
      return limit(daysBefore(reader.now, 7), std::nullopt, arrivedUnlessGiven(), 1);
    }
    if (first == "old") {
      // Installers go stale within a week; other files within a month.
      const std::vector<std::string> after(
          lower.begin() + start + 1, lower.begin() + std::min<Index>(start + 4, static_cast<Index>(lower.size())));
      bool installers = ReaderWords::mentionsInstallers(after);
      if (!installers && start + 1 < static_cast<Index>(words.size())) {
        const Word& next = words[static_cast<std::size_t>(start + 1)];
        const auto extension = next.isFileName ? ReaderWords::patternExtension(next.lower, true) : std::nullopt;
        installers = extension && isOneOf(*extension, {"dmg", "pkg"});
      }
      return limit(std::nullopt, daysBefore(reader.now, installers ? 7 : 30), touchedUnlessGiven(), 1);
    }
    return std::nullopt;
  }

  Found period() const {
    const bool within = word(start) == "within";
    Index j = isOneOf(word(start), {"in", "during", "from", "of", "within", "over"}) ? start + 1 : start;
    if (word(j) == "the") ++j;
    if (j >= static_cast<Index>(lower.size())) return std::nullopt;
    const std::string_view lead = word(j);
    const bool countAfterWithin = within && j == start + 1;
    if (!isOneOf(lead, {"this", "last", "past", "previous", "within"}) && !countAfterWithin) return std::nullopt;
    const Index k = (lead == "within" || countAfterWithin) ? j : j + 1;

    if (lead == "this") {
      if (const auto days = unitDays(word(j + 1)))
        return limit(daysBefore(reader.now, *days), std::nullopt, arrivedUnlessGiven(), j - start + 2);
      if (word(j + 1) == "past") {
        if (const auto days = unitDays(word(j + 2)))
          return limit(daysBefore(reader.now, *days), std::nullopt, arrivedUnlessGiven(), j - start + 3);
      }
    } else if ((lead == "last" || lead == "previous") && word(j - 1) != "the" && !within) {
      // "last week" is the calendar week before this one; "the last week" is
      // the seven days up to now.
      if (const auto calendarLimit = previousCalendarUnit(j)) return calendarLimit;
    }
    if (const auto span = daysAt(k))
      return limit(daysBefore(reader.now, span->first), std::nullopt, arrivedUnlessGiven(),
                   k + static_cast<Index>(span->second) - start);
    return std::nullopt;
  }

  Found previousCalendarUnit(Index j) const {
    const std::string_view unitWord = word(j + 1);
    std::optional<Calendar::Unit> unit;
    if (unitWord == "week") unit = Calendar::Unit::week;
    if (unitWord == "month") unit = Calendar::Unit::month;
    if (unitWord == "year") unit = Calendar::Unit::year;
    if (!unit) return std::nullopt;
    const auto day = reader.calendar.adding(*unit, -1, reader.now);
    if (!day) return std::nullopt;
    const auto interval = reader.calendar.interval(*unit, *day);
    if (!interval) return std::nullopt;
    return limit(interval->start, interval->end, arrivedUnlessGiven(), j - start + 2);
  }

  Found olderThan() const {
    Index m = start;
    if (word(start) == "at" && word(start + 1) == "least") {
      m = start + 2;
    } else if (isOneOf(word(start), {"older", "more", "over"})) {
      m = start + 1;
    }
    if (word(m) == "than") ++m;
    const auto span = daysAt(m);
    if (!span) return std::nullopt;
    const Index e = m + static_cast<Index>(span->second);
    const bool tail = isOneOf(word(e), {"old", "ago", "older"});
    if (!isOneOf(word(start), {"older", "more", "over", "at"}) && !tail) return std::nullopt;
    Index taken = e - start;
    if (tail) {
      ++taken;
      // "a year old or older"
      if (word(e + 1) == "or" && isOneOf(word(e + 2), {"older", "more"})) taken += 2;
    }
    return limit(std::nullopt, daysBefore(reader.now, span->first), touchedUnlessGiven(), taken);
  }

  Found notTouched() const {
    const std::string_view first = word(start);
    DateField chosen = DateField::touched;
    Index n = 0;
    if (isOneOf(first, {"untouched", "unopened", "unused", "unchanged", "unedited"})) {
      if (first == "unopened" || first == "unused") chosen = DateField::opened;
      if (first == "unchanged" || first == "unedited") chosen = DateField::changed;
      n = start + 1;
    } else if (isOneOf(first, {"not", "never", "haven", "havent", "hasn", "hasnt", "didn", "didnt", "dont", "don"})) {
      Index p = word(start + 1) == "t" ? start + 2 : start + 1;
      if (isOneOf(word(p), {"been", "ever", "once", "yet"})) ++p;
      const auto& verbs = ReaderWords::dateFieldWords();
      const auto verb = verbs.find(word(p));
      if (verb == verbs.end()) return std::nullopt;
      // Not downloaded for a year: nothing has happened to it for a year.
      chosen = verb->second == DateField::arrived ? DateField::touched : verb->second;
      n = p + 1;
      if (word(n) == "at") ++n;
    } else {
      return std::nullopt;
    }
    if (isOneOf(word(n), {"it", "them", "this", "these"})) ++n;
    if (!isOneOf(word(n), {"in", "for", "within"})) return std::nullopt;
    ++n;
    if (word(n) == "the" && isOneOf(word(n + 1), {"last", "past"})) n += 2;
    if (word(n) == "over") {
      ++n;
    } else if (word(n) == "more" && word(n + 1) == "than") {
      n += 2;
    } else if (word(n) == "at" && word(n + 1) == "least") {
      n += 2;
    }
    const auto span = daysAt(n);
    if (!span) return std::nullopt;
    return limit(std::nullopt, daysBefore(reader.now, span->first), chosen, n + static_cast<Index>(span->second) - start);
  }
};

}  // namespace

namespace ReaderWords {

std::optional<std::pair<std::int64_t, std::size_t>> daysAt(std::size_t index, const std::vector<std::string>& lower) {
  if (index >= lower.size()) return std::nullopt;
  const auto k = static_cast<Index>(index);
  if (const auto days = unitDays(lower[index])) return std::pair{*days, std::size_t{1}};
  std::optional<std::int64_t> count = wholeNumber(lower[index]);
  if (!count) count = numberWord(lower[index]);
  Index r = k;
  if (at(lower, k) == "a" && isOneOf(at(lower, k + 1), {"couple", "few"})) {
    count = numberWord(at(lower, k + 1));
    r = k + 1;
  }
  Index u = r + 1;
  if (at(lower, u) == "of") u = r + 2;
  // "older than -3 days" would reach now or later and take every file: a
  // count of zero or below names no span.
  if (!count || *count <= 0 || u >= static_cast<Index>(lower.size())) return std::nullopt;
  const auto days = unitDays(at(lower, u));
  std::int64_t total = 0;
  // A count too large to multiply names no span the clock could hold anyway.
  if (!days || __builtin_mul_overflow(*count, *days, &total)) return std::nullopt;
  return std::pair{total, static_cast<std::size_t>(u - k + 1)};
}

std::string phraseOf(std::size_t count, const std::vector<Word>& words, std::size_t start) {
  std::string phrase;
  for (std::size_t index = start; index < words.size() && index - start < count; ++index) {
    if (!phrase.empty()) phrase += ' ';
    phrase += words[index].text;
  }
  return phrase;
}

bool followsYear(std::string_view lower) {
  if (lower.empty()) return false;
  UChar32 first = 0;
  std::int32_t offset = 0;
  U8_NEXT(lower.data(), offset, static_cast<std::int32_t>(lower.size()), first);
  return first >= 0 && u_isalpha(first) && !isOneOf(lower, {"and", "to", "or", "is", "was"});
}

bool mentionsInstallers(const std::vector<std::string>& lower) {
  return std::any_of(lower.begin(), lower.end(), [](const std::string& word) {
    return isOneOf(word, {"installer", "installers", "dmg", "dmgs", "pkg", "pkgs", "disk", "setup", "install"});
  });
}

std::vector<std::string> lowerForms(const std::vector<Word>& words) {
  std::vector<std::string> lower;
  lower.reserve(words.size());
  for (const Word& word : words) lower.push_back(word.lower);
  return lower;
}

std::optional<std::pair<FileSelection::DateLimit, std::size_t>> timeWords(const std::vector<Word>& words,
                                                                          const std::vector<std::string>& lower,
                                                                          std::size_t index, const Reader& reader,
                                                                          std::optional<FileSelection::DateField> field) {
  if (index >= words.size() || lower.size() != words.size()) return std::nullopt;
  const TimeReading reading{words, lower, reader, field, static_cast<Index>(index)};
  if (auto found = reading.year()) return found;
  if (auto found = reading.days()) return found;
  if (auto found = reading.period()) return found;
  if (auto found = reading.olderThan()) return found;
  return reading.notTouched();
}

}  // namespace ReaderWords
}  // namespace ostrin::engine
