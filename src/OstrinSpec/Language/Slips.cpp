#include "OstrinSpec/Language/Slips.hpp"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace ostrin {
namespace {

// Characters as numbers, so that the distance compares integers: a character
// of one code point is that code point; a longer one (a letter with a mark that
// has no composed form, an emoji sequence) gets a number past the code space,
// the same for equal characters within one comparison.
using Characters = std::vector<std::int32_t>;

class CharacterNumbers {
 public:
  std::int32_t numberOf(const icu::UnicodeString& character) {
    if (character.countChar32() == 1) return character.char32At(0);
    const auto known = std::find(longer_.begin(), longer_.end(), character);
    if (known != longer_.end()) return firstLonger + static_cast<std::int32_t>(known - longer_.begin());
    longer_.push_back(character);
    return firstLonger + static_cast<std::int32_t>(longer_.size() - 1);
  }

 private:
  static constexpr std::int32_t firstLonger = 0x110000;
  std::vector<icu::UnicodeString> longer_;
};

void checkTextServices(UErrorCode status) {
  if (U_FAILURE(status)) throw std::runtime_error(std::string("ICU text services failed: ") + u_errorName(status));
}

const icu::Normalizer2& composed() {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
  checkTextServices(status);
  return *normalizer;
}

// Cloned for each use: a break iterator keeps its position, so one instance
// cannot serve two threads, but cloning a shared prototype is safe.
std::unique_ptr<icu::BreakIterator> clonedCharacterBreaks() {
  static const std::unique_ptr<const icu::BreakIterator> prototype = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<const icu::BreakIterator> made(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    checkTextServices(status);
    return made;
  }();
  return std::unique_ptr<icu::BreakIterator>(prototype->clone());
}

// Composed first, so that canonically equivalent characters read alike.
icu::UnicodeString composedText(const icu::UnicodeString& text) {
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString result = composed().normalize(text, status);
  checkTextServices(status);
  return result;
}

void appendCharacters(const icu::UnicodeString& text, CharacterNumbers& numbers, Characters& into) {
  auto breaks = clonedCharacterBreaks();
  breaks->setText(text);
  std::int32_t start = breaks->first();
  for (std::int32_t end = breaks->next(); end != icu::BreakIterator::DONE; start = end, end = breaks->next()) {
    into.push_back(numbers.numberOf(icu::UnicodeString(text, start, end - start)));
  }
}

// Most names are plain ASCII: each byte is then one character, its own
// lowercase and composed form, except a carriage return before a line feed.
bool isPlainASCII(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != '\r'; });
}

Characters lowercasedCharacters(std::string_view text, CharacterNumbers& numbers) {
  Characters result;
  result.reserve(text.size());
  if (isPlainASCII(text)) {
    for (const char c : text) result.push_back(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return result;
  }
  icu::UnicodeString lowered = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  lowered.toLower(icu::Locale::getRoot());
  appendCharacters(composedText(lowered), numbers, result);
  return result;
}

int alignmentDistance(const Characters& a, const Characters& b) {
  const std::size_t n = a.size();
  const std::size_t m = b.size();
  if (n == 0) return static_cast<int>(m);
  if (m == 0) return static_cast<int>(n);
  // Three rows of the table are enough: a swap looks back two rows.
  std::vector<int> beforeLast(m + 1);
  std::vector<int> last(m + 1);
  std::vector<int> row(m + 1);
  for (std::size_t j = 0; j <= m; ++j) last[j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= n; ++i) {
    row[0] = static_cast<int>(i);
    for (std::size_t j = 1; j <= m; ++j) {
      const int substitution = last[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      row[j] = std::min({last[j] + 1, row[j - 1] + 1, substitution});
      if (i >= 2 && j >= 2 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        row[j] = std::min(row[j], beforeLast[j - 2] + 1);
      }
    }
    std::swap(beforeLast, last);
    std::swap(last, row);
  }
  return last[m];
}

int allowance(std::size_t length) {
  if (length <= 4) return 0;
  if (length <= 7) return 1;
  return 2;
}

}  // namespace

bool Slips::isNear(std::string_view name, std::string_view typed) {
  CharacterNumbers numbers;
  const Characters a = lowercasedCharacters(name, numbers);
  const Characters b = lowercasedCharacters(typed, numbers);
  if (a == b) return true;
  const std::size_t n = a.size();
  const std::size_t m = b.size();
  if (n == 0 || m == 0 || (n > m ? n - m : m - n) > 2) return false;
  if (a[0] != b[0] && !(n >= 2 && m >= 2 && a[0] == b[1] && a[1] == b[0])) return false;

  const int d = alignmentDistance(a, b);
  const int k = allowance(n);
  if (d != 1) return d <= k;
  if (k >= 1) return true;
  if (n == m) {
    std::size_t differing = 0;
    for (std::size_t i = 0; i < n; ++i) differing += a[i] != b[i] ? 1 : 0;
    return differing == 2;
  }
  return m == n + 1 && n == 4;
}

int Slips::distance(const std::vector<std::string>& first, const std::vector<std::string>& second) {
  CharacterNumbers numbers;
  const auto numbered = [&numbers](const std::vector<std::string>& characters) {
    Characters result;
    result.reserve(characters.size());
    for (const auto& character : characters) {
      result.push_back(numbers.numberOf(composedText(icu::UnicodeString::fromUTF8(character))));
    }
    return result;
  };
  return alignmentDistance(numbered(first), numbered(second));
}

}  // namespace ostrin
