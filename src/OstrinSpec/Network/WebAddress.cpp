#include "OstrinSpec/Network/WebAddress.hpp"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>
#include <vector>

namespace ostrin {
namespace {

std::unique_ptr<icu::BreakIterator> characterBreaks() {
  static const std::unique_ptr<icu::BreakIterator> prototype = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> made(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    return U_SUCCESS(status) ? std::move(made) : nullptr;
  }();
  return prototype ? std::unique_ptr<icu::BreakIterator>(prototype->clone()) : nullptr;
}

// Whether every user-perceived character of the text passes the test, each
// judged by its first code point, so that a letter with combining accents
// counts as a letter.
template <class Test>
bool everyCharacter(const icu::UnicodeString& text, Test test) {
  auto breaks = characterBreaks();
  if (!breaks) return false;
  breaks->setText(text);
  for (int32_t start = breaks->first(), end = breaks->next(); end != icu::BreakIterator::DONE;
       start = end, end = breaks->next()) {
    if (!test(text.char32At(start))) return false;
  }
  return true;
}

int32_t characterCount(const icu::UnicodeString& text) {
  int32_t count = 0;
  everyCharacter(text, [&](UChar32) { return ++count > 0; });
  return count;
}

bool isLetter(UChar32 c) {
  return (U_GET_GC_MASK(c) & U_GC_L_MASK) != 0;
}
bool isNumber(UChar32 c) {
  return (U_GET_GC_MASK(c) & U_GC_N_MASK) != 0;
}

std::vector<icu::UnicodeString> labels(const icu::UnicodeString& host) {
  std::vector<icu::UnicodeString> parts;
  int32_t start = 0;
  for (int32_t dot = host.indexOf(u'.'); dot >= 0; dot = host.indexOf(u'.', start)) {
    parts.emplace_back(host, start, dot - start);
    start = dot + 1;
  }
  parts.emplace_back(host, start);
  return parts;
}

}  // namespace

const std::set<std::string, std::less<>>& WebAddress::topLevelDomains() {
  static const std::set<std::string, std::less<>> domains{"com", "org", "net", "edu", "gov", "io", "co",  "uk",
                                                          "de",  "fr",  "jp",  "ca",  "au",  "eu", "info"};
  return domains;
}

bool WebAddress::isWebAddress(std::string_view text) {
  icu::UnicodeString rest =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  rest.toLower(icu::Locale::getRoot());

  bool hasScheme = false;
  if (rest.startsWith(u"https://")) {
    rest.remove(0, 8);
    hasScheme = true;
  }
  if (rest.startsWith(u"http://")) {
    rest.remove(0, 7);
    hasScheme = true;
  }
  const bool hasWWW = rest.startsWith(u"www.");

  int32_t hostEnd = rest.length();
  for (const char16_t stop : {u'/', u'?', u'#'}) {
    const int32_t at = rest.indexOf(stop);
    if (at >= 0 && at < hostEnd) hostEnd = at;
  }
  icu::UnicodeString host(rest, 0, hostEnd);

  if (const int32_t at = host.lastIndexOf(u'@'); at >= 0) {
    if (!hasScheme && !hasWWW) return false;
    host.remove(0, at + 1);
  }
  if (const int32_t colon = host.lastIndexOf(u':'); colon >= 0) {
    if (everyCharacter(icu::UnicodeString(host, colon + 1), isNumber)) host.truncate(colon);
  }

  const auto parts = labels(host);
  if (parts.size() < 2) return false;
  const icu::UnicodeString& topLevel = parts.back();
  if (characterCount(topLevel) < 2 || !everyCharacter(topLevel, isLetter)) return false;
  for (const auto& label : parts) {
    if (label.isEmpty() || label.startsWith(u"-") || label.endsWith(u"-")) return false;
    if (!everyCharacter(label, [](UChar32 c) { return isLetter(c) || isNumber(c) || c == u'-'; })) return false;
  }
  if (hasScheme || hasWWW) return true;
  std::string ending;
  topLevel.toUTF8String(ending);
  return topLevelDomains().contains(ending);
}

}  // namespace ostrin
