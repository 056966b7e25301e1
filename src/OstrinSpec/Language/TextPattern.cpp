#include "OstrinSpec/Language/TextPattern.hpp"

#include <unicode/regex.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>

#include <cstdint>

namespace ostrin {

struct TextPattern::Compiled {
  std::unique_ptr<icu::RegexPattern> pattern;
};

namespace {

// The groups of the matcher's current match, as byte ranges of the UTF-8 text.
std::optional<TextPattern::Match> matchOf(icu::RegexMatcher& matcher) {
  UErrorCode status = U_ZERO_ERROR;
  TextPattern::Match match;
  const std::int32_t groups = matcher.groupCount();
  for (std::int32_t g = 0; g <= groups; ++g) {
    const std::int64_t start = matcher.start64(g, status);
    const std::int64_t end = matcher.end64(g, status);
    if (U_FAILURE(status)) return std::nullopt;
    if (start < 0) {
      match.groups.emplace_back(std::nullopt);
    } else {
      match.groups.emplace_back(TextPattern::Range{static_cast<std::size_t>(start), static_cast<std::size_t>(end)});
    }
  }
  return match;
}

}  // namespace

std::string_view TextPattern::Match::text(std::string_view matched, std::size_t index) const {
  const auto& range = group(index);
  if (!range) return {};
  return matched.substr(range->start, range->end - range->start);
}

TextPattern::TextPattern(std::string_view source, Case letterCase) {
  UErrorCode status = U_ZERO_ERROR;
  UText* utext = utext_openUTF8(nullptr, source.data(), static_cast<std::int64_t>(source.size()), &status);
  UParseError where;
  const std::uint32_t flags = letterCase == Case::insensitive ? UREGEX_CASE_INSENSITIVE : 0;
  std::unique_ptr<icu::RegexPattern> pattern(icu::RegexPattern::compile(utext, flags, where, status));
  utext_close(utext);
  if (U_SUCCESS(status) && pattern) compiled_ = std::make_unique<const Compiled>(Compiled{std::move(pattern)});
}

TextPattern::~TextPattern() = default;

std::optional<TextPattern::Match> TextPattern::matchWhole(std::string_view text) const {
  return run(text, true);
}

std::optional<TextPattern::Match> TextPattern::find(std::string_view text) const {
  return run(text, false);
}

std::vector<TextPattern::Match> TextPattern::findAll(std::string_view text) const {
  std::vector<Match> found;
  if (!compiled_) return found;
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<UText, decltype(&utext_close)> utext(
      utext_openUTF8(nullptr, text.data(), static_cast<std::int64_t>(text.size()), &status), &utext_close);
  const std::unique_ptr<icu::RegexMatcher> matcher(compiled_->pattern->matcher(status));
  if (U_FAILURE(status)) return found;
  matcher->reset(utext.get());
  while (matcher->find(status) && U_SUCCESS(status)) {
    if (auto match = matchOf(*matcher)) found.push_back(std::move(*match));
  }
  return found;
}

std::string TextPattern::replacingAll(std::string_view text, std::string_view replacement) const {
  return replacing(text, replacement, true);
}

std::string TextPattern::replacingFirst(std::string_view text, std::string_view replacement) const {
  return replacing(text, replacement, false);
}

std::string TextPattern::replacing(std::string_view text, std::string_view replacement, bool all) const {
  if (!compiled_) return std::string(text);
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString input = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
  const icu::UnicodeString with =
      icu::UnicodeString::fromUTF8(icu::StringPiece(replacement.data(), static_cast<std::int32_t>(replacement.size())));
  const std::unique_ptr<icu::RegexMatcher> matcher(compiled_->pattern->matcher(input, status));
  if (U_FAILURE(status)) return std::string(text);
  const icu::UnicodeString output = all ? matcher->replaceAll(with, status) : matcher->replaceFirst(with, status);
  if (U_FAILURE(status)) return std::string(text);
  std::string result;
  output.toUTF8String(result);
  return result;
}

std::string TextPattern::escaped(std::string_view text) {
  std::string result;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = byte >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!plain) result.push_back('\\');
    result.push_back(c);
  }
  return result;
}

std::string TextPattern::literalReplacement(std::string_view text) {
  std::string result;
  for (const char c : text) {
    if (c == '$' || c == '\\') result.push_back('\\');
    result.push_back(c);
  }
  return result;
}

std::optional<TextPattern::Match> TextPattern::run(std::string_view text, bool whole) const {
  if (!compiled_) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  // Declared before the matcher, which holds a shallow clone of it, so that it goes last.
  const std::unique_ptr<UText, decltype(&utext_close)> utext(
      utext_openUTF8(nullptr, text.data(), static_cast<std::int64_t>(text.size()), &status), &utext_close);
  const std::unique_ptr<icu::RegexMatcher> matcher(compiled_->pattern->matcher(status));
  if (U_FAILURE(status)) return std::nullopt;
  matcher->reset(utext.get());
  const bool found = whole ? matcher->matches(status) : matcher->find(status);
  if (!found || U_FAILURE(status)) return std::nullopt;
  return matchOf(*matcher);
}

}  // namespace ostrin
