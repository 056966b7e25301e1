#include "OstrinEngine/Driver/EngineText.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace ostrin::engine::text {
namespace {

bool isWhiteSpace(UChar32 c) {
  return c == 0x09 || (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029 ||
         u_charType(c) == U_SPACE_SEPARATOR;
}

UChar32 first(std::string_view text) {
  if (text.empty()) return U_SENTINEL;
  std::int32_t at = 0;
  UChar32 c;
  U8_NEXT(text.data(), at, static_cast<std::int32_t>(text.size()), c);
  return c;
}

std::string mappedFirst(std::string_view text, bool upper) {
  const auto all = characters(text);
  if (all.empty()) return std::string(text);
  icu::UnicodeString head = icu::UnicodeString::fromUTF8(all.front());
  if (upper) {
    head.toUpper(icu::Locale::getRoot());
  } else {
    head.toLower(icu::Locale::getRoot());
  }
  std::string result;
  head.toUTF8String(result);
  result.append(text.substr(all.front().size()));
  return result;
}

}  // namespace

std::u32string codePoints(std::string_view text) {
  std::u32string result;
  const auto length = static_cast<std::int32_t>(text.size());
  for (std::int32_t at = 0; at < length;) {
    UChar32 c;
    U8_NEXT(text.data(), at, length, c);
    result.push_back(c < 0 ? U'\uFFFD' : static_cast<char32_t>(c));
  }
  return result;
}

std::string utf8(std::u32string_view points) {
  std::string result;
  for (const char32_t c : points) {
    char buffer[U8_MAX_LENGTH];
    std::int32_t length = 0;
    UBool error = false;
    U8_APPEND(buffer, length, U8_MAX_LENGTH, static_cast<UChar32>(c), error);
    if (!error) result.append(buffer, static_cast<std::size_t>(length));
  }
  return result;
}

std::string_view trimmed(std::string_view text, std::u32string_view characters) {
  return trimmingWhere(text, [&](UChar32 c) {
    return c >= 0 && characters.find(static_cast<char32_t>(c)) != std::u32string_view::npos;
  });
}

std::string_view trimmedOfWhiteSpaceAnd(std::string_view text, std::u32string_view characters) {
  return trimmingWhere(text, [&](UChar32 c) {
    return isWhiteSpace(c) || (c >= 0 && characters.find(static_cast<char32_t>(c)) != std::u32string_view::npos);
  });
}

const TextPattern& pattern(std::string_view source) {
  static std::mutex lock;
  static std::map<std::string, std::unique_ptr<const TextPattern>, std::less<>> compiled;
  const std::lock_guard guard(lock);
  auto found = compiled.find(source);
  if (found == compiled.end()) {
    found = compiled.emplace(std::string(source), std::make_unique<const TextPattern>(source)).first;
  }
  return *found->second;
}

bool contains(std::string_view text, std::string_view source) {
  return pattern(source).find(text).has_value();
}

std::string_view trimmedOfWhiteSpace(std::string_view text) {
  return trimmingSpacesAndLineBreaks(text);
}

bool isLetter(std::string_view character) {
  const UChar32 c = first(character);
  return c >= 0 && u_isalpha(c);
}

bool isUppercase(std::string_view character) {
  const UChar32 c = first(character);
  return c >= 0 && u_isUUppercase(c);
}

bool isNumeric(std::string_view character) {
  const UChar32 c = first(character);
  if (c < 0) return false;
  const auto type = u_charType(c);
  return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

std::vector<std::string> characters(std::string_view text) {
  const CharacterText split{std::string(text)};
  std::vector<std::string> result;
  result.reserve(split.count());
  for (std::size_t i = 0; i < split.count(); ++i) result.emplace_back(split.character(i));
  return result;
}

std::string withCapitalFirst(std::string_view text) {
  return mappedFirst(text, true);
}

std::string withSmallFirst(std::string_view text) {
  return mappedFirst(text, false);
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
  std::vector<std::string> result;
  if (separator.empty()) return {std::string(text)};
  std::size_t start = 0;
  while (true) {
    const auto at = text.find(separator, start);
    if (at == std::string_view::npos) {
      result.emplace_back(text.substr(start));
      return result;
    }
    result.emplace_back(text.substr(start, at - start));
    start = at + separator.size();
  }
}

std::vector<std::string> pieces(std::string_view text, std::string_view separator) {
  std::vector<std::string> result;
  for (auto& piece : split(text, separator)) {
    if (!piece.empty()) result.push_back(std::move(piece));
  }
  return result;
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string result;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) result.append(separator);
    result.append(parts[i]);
  }
  return result;
}

}  // namespace ostrin::engine::text
