#include "OstrinSpec/Language/WordForms.hpp"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>

namespace ostrin {
namespace {

struct Word {
  icu::UnicodeString text;
  // Its length in user-perceived characters.
  int32_t characters = 0;
};

// Cloned for each call: a break iterator keeps its position, so one instance
// cannot serve two threads, but cloning a shared prototype is safe.
std::unique_ptr<icu::BreakIterator> characterBoundaries() {
  static const std::unique_ptr<icu::BreakIterator> prototype = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> made(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) made.reset();
    return made;
  }();
  if (!prototype) return nullptr;
  return std::unique_ptr<icu::BreakIterator>(prototype->clone());
}

bool isLetterOrNumber(UChar32 c) {
  return (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_N_MASK)) != 0;
}

// A character counts by its first code point: an accented letter written as a
// letter and a combining mark is a letter, an emoji sequence is not.
std::vector<Word> splitWords(const icu::UnicodeString& text) {
  std::vector<Word> words;
  auto breaks = characterBoundaries();
  if (!breaks) return words;
  breaks->setText(text);
  Word current;
  int32_t start = breaks->first();
  for (int32_t end = breaks->next(); end != icu::BreakIterator::DONE; start = end, end = breaks->next()) {
    if (isLetterOrNumber(text.char32At(start))) {
      current.text.append(text, start, end - start);
      ++current.characters;
    } else if (current.characters > 0) {
      words.push_back(std::move(current));
      current = Word{};
    }
  }
  if (current.characters > 0) words.push_back(std::move(current));
  return words;
}

int32_t characterCount(const icu::UnicodeString& text) {
  auto breaks = characterBoundaries();
  if (!breaks) return text.countChar32();
  breaks->setText(text);
  int32_t count = 0;
  for (breaks->first(); breaks->next() != icu::BreakIterator::DONE;) ++count;
  return count;
}

// The suffixes are plain letters, so a suffix of code units is a suffix of
// characters: a trailing combining mark makes the word end in that mark.
void makeSingular(icu::UnicodeString& word, int32_t characters) {
  if (characters >= 5 && word.endsWith(u"ies")) {
    word.truncate(word.length() - 3);
    word.append(u'y');
  } else if (characters >= 3 && word.endsWith(u"s") && !word.endsWith(u"ss")) {
    word.truncate(word.length() - 1);
  }
}

std::string asUTF8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace

std::vector<std::string> letterWords(std::string_view text) {
  std::vector<std::string> out;
  for (const auto& word : splitWords(icu::UnicodeString::fromUTF8(text))) out.push_back(asUTF8(word.text));
  return out;
}

std::string singularWord(std::string_view word) {
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(word);
  makeSingular(text, characterCount(text));
  return asUTF8(text);
}

std::vector<std::string> matchingWords(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* composition = icu::Normalizer2::getNFCInstance(status);
  icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
  if (U_SUCCESS(status)) {
    icu::UnicodeString composed = composition->normalize(unicode, status);
    if (U_SUCCESS(status)) unicode = std::move(composed);
  }
  unicode.toLower(icu::Locale::getRoot());
  std::vector<std::string> out;
  for (auto& word : splitWords(unicode)) {
    makeSingular(word.text, word.characters);
    out.push_back(asUTF8(word.text));
  }
  return out;
}

std::vector<std::string> fileNameWords(std::string_view name, bool takeWhole) {
  if (!takeWhole) {
    const auto dot = name.rfind('.');
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  }
  return matchingWords(name);
}

const std::vector<std::string>& monthNames() {
  static const std::vector<std::string> names{"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
  return names;
}

}  // namespace ostrin
