#include "OstrinSpec/Language/CharacterText.hpp"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace ostrin {
namespace {

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Making a character break iterator loads its rules; each thread keeps one.
icu::BreakIterator* characterBreaks() {
  thread_local const std::unique_ptr<icu::BreakIterator> iterator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> made(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) made.reset();
    return made;
  }();
  return iterator.get();
}

// Every code point on its own: the cut when ICU has no break rules.
void codePointBounds(std::string_view text, std::vector<std::size_t>& bounds) {
  const auto length = static_cast<std::int32_t>(text.size());
  std::int32_t offset = 0;
  while (offset < length) {
    bounds.push_back(static_cast<std::size_t>(offset));
    UChar32 c;
    U8_NEXT(text.data(), offset, length, c);
  }
}

std::vector<std::size_t> characterBounds(std::string_view text) {
  std::vector<std::size_t> bounds;
  bounds.reserve(text.size() + 1);
  if (isAscii(text)) {
    // In ASCII only a carriage return before a line feed joins another character.
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (i > 0 && text[i] == '\n' && text[i - 1] == '\r') continue;
      bounds.push_back(i);
    }
  } else {
    UErrorCode status = U_ZERO_ERROR;
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<std::int64_t>(text.size()), &status);
    icu::BreakIterator* breaks = characterBreaks();
    if (breaks != nullptr && U_SUCCESS(status)) breaks->setText(utext, status);
    if (breaks != nullptr && U_SUCCESS(status)) {
      for (std::int32_t at = breaks->first();
           at != icu::BreakIterator::DONE && at < static_cast<std::int32_t>(text.size()); at = breaks->next()) {
        bounds.push_back(static_cast<std::size_t>(at));
      }
    } else {
      codePointBounds(text, bounds);
    }
    utext_close(utext);
  }
  bounds.push_back(text.size());
  return bounds;
}

bool isSpace(UChar32 c) {
  return c == 0x09 || u_charType(c) == U_SPACE_SEPARATOR;
}

bool isLineBreak(UChar32 c) {
  return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

}  // namespace

CharacterText::CharacterText(std::string text) : text_(std::move(text)), bounds_(characterBounds(text_)) {}

std::string_view CharacterText::character(std::size_t index) const {
  return piece(index, index + 1);
}

std::size_t CharacterText::characterAt(std::size_t byteOffset) const {
  return static_cast<std::size_t>(std::lower_bound(bounds_.begin(), bounds_.end() - 1, byteOffset) - bounds_.begin());
}

std::string_view CharacterText::piece(std::size_t from, std::size_t to) const {
  to = std::min(to, count());
  from = std::min(from, to);
  return std::string_view(text_).substr(bounds_[from], bounds_[to] - bounds_[from]);
}

std::string lowercased(std::string_view text) {
  if (isAscii(text)) {
    std::string lower(text);
    for (char& c : lower) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
  }
  icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
  unicode.toLower(icu::Locale::getRoot());
  std::string lower;
  unicode.toUTF8String(lower);
  return lower;
}

std::string composed(std::string_view text) {
  if (isAscii(text)) return std::string(text);
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return std::string(text);
  const icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
  const icu::UnicodeString normal = nfc->normalize(unicode, status);
  if (U_FAILURE(status)) return std::string(text);
  std::string result;
  normal.toUTF8String(result);
  return result;
}

std::string replacingAll(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  std::size_t start = 0;
  for (std::size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
    result.append(text.substr(start, at - start)).append(to);
    start = at + from.size();
  }
  result.append(text.substr(start));
  return result;
}

std::size_t characterCount(std::string_view text) {
  return characterBounds(text).size() - 1;
}

std::string_view trimmingWhere(std::string_view text, const std::function<bool(std::int32_t)>& trimmed) {
  const auto length = static_cast<std::int32_t>(text.size());
  std::int32_t start = 0;
  while (start < length) {
    std::int32_t next = start;
    UChar32 c;
    U8_NEXT(text.data(), next, length, c);
    if (!trimmed(c)) break;
    start = next;
  }
  std::int32_t end = length;
  while (end > start) {
    // Back over continuation bytes to where the last code point begins.
    std::int32_t previous = end - 1;
    while (previous > start && (static_cast<unsigned char>(text[static_cast<std::size_t>(previous)]) & 0xC0) == 0x80) {
      --previous;
    }
    std::int32_t next = previous;
    UChar32 c;
    U8_NEXT(text.data(), next, end, c);
    if (!trimmed(c)) break;
    end = previous;
  }
  return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

std::string_view trimmingSpaces(std::string_view text) {
  return trimmingWhere(text, isSpace);
}

std::string_view trimmingSpacesAndLineBreaks(std::string_view text) {
  return trimmingWhere(text, [](UChar32 c) { return isSpace(c) || isLineBreak(c); });
}

}  // namespace ostrin
