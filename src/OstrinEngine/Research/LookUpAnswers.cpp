#include "OstrinEngine/Research/LookUpAnswers.hpp"

#include "OstrinEngine/Answers/LookUp.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"
#include "OstrinSpec/Language/WrittenDates.hpp"

#include <unicode/brkiter.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <charconv>
#include <memory>

namespace ostrin::engine::LookUp {
namespace {

constexpr std::size_t identityLimit = 520;
constexpr UChar32 stressMark = 0x02C8;

icu::UnicodeString unicodeOf(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

std::string utf8Of(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

bool holdsNumber(const icu::UnicodeString& text) {
  for (std::int32_t at = 0; at < text.length();) {
    const UChar32 c = text.char32At(at);
    at += U16_LENGTH(c);
    if ((U_GET_GC_MASK(c) & U_GC_N_MASK) != 0) return true;
  }
  return false;
}

// A closed parenthesis or bracket: what stays of its group in the output.
void closeAside(icu::UnicodeString& output, const icu::UnicodeString& group, UChar32 closing) {
  std::vector<icu::UnicodeString> kept;
  std::int32_t start = 0;
  while (start <= group.length()) {
    std::int32_t end = group.indexOf(static_cast<char16_t>(';'), start);
    if (end < 0) end = group.length();
    icu::UnicodeString piece(group, start, end - start);
    piece.trim();
    if (!piece.isEmpty() && holdsNumber(piece) && piece.indexOf(stressMark) < 0) kept.push_back(piece);
    start = end + 1;
  }
  if (!kept.empty() && closing == ')') {
    output += static_cast<char16_t>('(');
    for (std::size_t index = 0; index < kept.size(); ++index) {
      if (index > 0) output += icu::UnicodeString(u"; ");
      output += kept[index];
    }
    output += static_cast<char16_t>(')');
    return;
  }
  while (!output.isEmpty() && (output.endsWith(icu::UnicodeString(u" ")) || output.endsWith(icu::UnicodeString(u"\t")))) {
    output.truncate(output.length() - 1);
  }
}

std::string firstUpper(std::string_view text) {
  icu::UnicodeString unicode = unicodeOf(text);
  if (unicode.isEmpty()) return "";
  const UChar32 first = unicode.char32At(0);
  icu::UnicodeString upper;
  upper += u_toupper(first);
  unicode.replace(0, U16_LENGTH(first), upper);
  return utf8Of(unicode);
}

std::optional<std::int64_t> wholeNumberOf(std::string_view text) {
  std::int64_t number = 0;
  const auto [last, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc{} || last != text.data() + text.size()) return std::nullopt;
  return number;
}

std::int64_t currentYear(Date now, const Locale& locale) {
  const auto yearMonth = Calendar{currentTimeZone(), locale}.yearMonth(now);
  return yearMonth ? yearMonth->year : 0;
}

UDate millisecondsOf(Date date) {
  return static_cast<UDate>(std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count());
}

// Whether a moment, in milliseconds since 1970, fits a Date: life dates reach
// back further than the clock's nanoseconds do.
bool representable(UDate moment) {
  const auto limit = std::chrono::duration_cast<std::chrono::milliseconds>(Date::duration::max()).count();
  return moment > -static_cast<UDate>(limit) && moment < static_cast<UDate>(limit);
}

// A written date as milliseconds since 1970 in UTC, however long ago.
std::optional<UDate> writtenMoment(std::string_view text) {
  static const TextPattern space("\\s+");
  const icu::UnicodeString single = unicodeOf(space.replacingAll(text, " "));
  for (const char16_t* pattern : {u"MMMM d, yyyy", u"d MMMM yyyy"}) {
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString(pattern), icu::Locale("en_US_POSIX"), status);
    if (U_FAILURE(status)) continue;
    format.adoptTimeZone(icu::TimeZone::createTimeZone(u"UTC"));
    format.setLenient(false);
    icu::ParsePosition position(0);
    const UDate parsed = format.parse(single, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != single.length()) continue;
    return parsed;
  }
  return std::nullopt;
}

std::optional<std::int64_t> wholeYears(UDate from, UDate to) {
  UErrorCode status = U_ZERO_ERROR;
  icu::GregorianCalendar calendar(icu::TimeZone::createTimeZone(u"UTC"), status);
  if (U_FAILURE(status)) return std::nullopt;
  calendar.setTime(from, status);
  const std::int32_t years = calendar.fieldDifference(to, UCAL_YEAR, status);
  if (U_FAILURE(status) || years < 0 || years > 199) return std::nullopt;
  return years;
}

}  // namespace

std::string withoutAsides(std::string_view text) {
  static const TextPattern blanks("[ \\t]{2,}");
  static const TextPattern beforeMark("\\s+([,.;:])");
  const icu::UnicodeString source = unicodeOf(text);
  icu::UnicodeString output;
  icu::UnicodeString group;
  int depth = 0;
  for (std::int32_t at = 0; at < source.length();) {
    const UChar32 c = source.char32At(at);
    at += U16_LENGTH(c);
    if (c == '(' || c == '[') {
      if (depth == 0) {
        group.remove();
      } else {
        group += c;
      }
      ++depth;
    } else if (c == ')' || c == ']') {
      if (depth == 0) {
        output += c;
      } else if (depth > 1) {
        group += c;
        --depth;
      } else {
        closeAside(output, group, c);
        depth = 0;
      }
    } else if (depth > 0) {
      group += c;
    } else {
      output += c;
    }
  }
  const std::string joined = beforeMark.replacingAll(blanks.replacingAll(utf8Of(output), " "), "$1");
  return std::string(trimmingSpacesAndLineBreaks(joined));
}

std::vector<std::string> sentences(std::string_view text) {
  const icu::UnicodeString source = unicodeOf(text);
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::BreakIterator> breaks(
      icu::BreakIterator::createSentenceInstance(icu::Locale::getRoot(), status));
  std::vector<std::string> found;
  if (U_FAILURE(status)) {
    const std::string_view whole = trimmingSpacesAndLineBreaks(text);
    if (!whole.empty()) found.emplace_back(whole);
    return found;
  }
  breaks->setText(source);
  for (std::int32_t start = breaks->first(), end = breaks->next(); end != icu::BreakIterator::DONE;
       start = end, end = breaks->next()) {
    const std::string sentence = utf8Of(icu::UnicodeString(source, start, end - start));
    const std::string_view trimmed = trimmingSpacesAndLineBreaks(sentence);
    if (!trimmed.empty()) found.emplace_back(trimmed);
  }
  return found;
}

std::optional<Date> writtenDate(std::string_view text) {
  const auto moment = writtenMoment(text);
  if (!moment || !representable(*moment)) return std::nullopt;
  return Date(std::chrono::milliseconds(static_cast<std::int64_t>(*moment)));
}

std::optional<std::int64_t> yearsBetween(Date from, Date to) { return wholeYears(millisecondsOf(from), millisecondsOf(to)); }

std::optional<std::string> lifeDates(std::string_view title, std::string_view text, Date now, const Locale& locale) {
  static const TextPattern lifeSpan(
      "\\((?:[^()]*?;\\s*)?([A-Z][a-z]+\\s+\\d{1,2},\\s+\\d{3,4}|\\d{1,2}\\s+[A-Z][a-z]+\\s+\\d{3,4})\\s*[\u2013\u2014-]"
      "\\s*([A-Z][a-z]+\\s+\\d{1,2},\\s+\\d{3,4}|\\d{1,2}\\s+[A-Z][a-z]+\\s+\\d{3,4})\\)");
  static const TextPattern bornOn(
      "\\bborn\\s+(?:on\\s+)?([A-Z][a-z]+\\s+\\d{1,2},\\s+\\d{3,4}|\\d{1,2}\\s+[A-Z][a-z]+\\s+\\d{3,4})");
  static const TextPattern bornIn("\\(born (\\d{4})\\)");
  static const TextPattern founded(
      "\\b(?:founded|established|built|completed|opened|constructed|formed|created|launched|incorporated|"
      "inaugurated)\\b[^.]{0,40}?\\b(1\\d{3}|20\\d{2})\\b");
  const std::string name(title);

  if (const auto match = lifeSpan.find(text)) {
    const std::string_view first = match->text(text, 1), last = match->text(text, 2);
    const auto from = writtenMoment(first), to = writtenMoment(last);
    if (from && to) {
      if (const auto years = wholeYears(*from, *to)) {
        return name + " lived from " + WrittenDates::rewrite(first, locale) + " to " +
               WrittenDates::rewrite(last, locale) + ", and died at " + std::to_string(*years) + ".";
      }
    }
  }
  if (const auto match = bornOn.find(text)) {
    const std::string_view born = match->text(text, 1);
    if (const auto date = writtenMoment(born)) {
      if (const auto years = wholeYears(*date, millisecondsOf(now))) {
        return name + " is " + std::to_string(*years) + ", born " + WrittenDates::rewrite(born, locale) + ".";
      }
    }
  }
  const std::int64_t year = currentYear(now, locale);
  if (const auto match = bornIn.find(text)) {
    if (const auto born = wholeNumberOf(match->text(text, 1)); born && year - *born - 1 >= 0) {
      return name + " is " + std::to_string(year - *born - 1) + " or " + std::to_string(year - *born) +
             ", born in " + std::to_string(*born) + ".";
    }
  }
  if (const auto match = founded.find(text)) {
    if (const auto from = wholeNumberOf(match->text(text, 1)); from && year >= *from) {
      return name + " is about " + std::to_string(year - *from) + " years old: it dates from " +
             std::to_string(*from) + ".";
    }
  }
  return std::nullopt;
}

std::string identityAnswer(const FactResult& article, std::int64_t count, const Locale& locale) {
  const std::string opening = withoutAsides(article.summary);
  if (opening.empty()) {
    if (article.description.empty()) return article.title + ".";
    return article.title + ": " + firstUpper(article.description) + ".";
  }
  std::string answer;
  std::size_t characters = 0;
  std::int64_t taken = 0;
  for (const std::string& sentence : sentences(opening)) {
    if (taken >= count) break;
    const std::size_t length = characterCount(sentence);
    if (taken > 0 && characters + length > identityLimit) break;
    answer += (taken > 0 ? " " : "") + sentence;
    characters += length;
    ++taken;
  }
  return WrittenDates::rewrite(answer, locale);
}

}  // namespace ostrin::engine::LookUp
