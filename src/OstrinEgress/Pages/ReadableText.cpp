#include "OstrinEgress/Pages/ReadableText.hpp"

#include "OstrinEgress/Pages/HTMLScanner.hpp"
#include "OstrinEgress/Text/AsciiCase.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/ucnv.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

namespace ostrin::egress {

namespace {

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// The bytes decoded in the named encoding; none when the name is unknown or,
// when strict, a byte sequence is not valid in it.
std::optional<std::string> converted(std::string_view bytes, const std::string& name, bool strict) {
  if (name.empty()) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open(name.c_str(), &status));
  if (U_FAILURE(status) || !converter) return std::nullopt;
  if (strict) {
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status)) return std::nullopt;
  }
  const icu::UnicodeString text(bytes.data(), static_cast<std::int32_t>(bytes.size()), converter.get(), status);
  if (U_FAILURE(status) || text.isBogus()) return std::nullopt;
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::string lenientUTF8(std::string_view bytes) { return converted(bytes, "UTF-8", false).value_or(""); }

bool namesUTF8(const std::string& name) {
  if (name.empty()) return false;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open(name.c_str(), &status));
  if (U_FAILURE(status) || !converter) return false;
  const char* canonical = ucnv_getName(converter.get(), &status);
  return U_SUCCESS(status) && canonical != nullptr && std::string_view(canonical) == "UTF-8";
}

bool startsWithIgnoringCase(std::string_view text, std::size_t at, std::string_view word) {
  if (at + word.size() > text.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (lowercasedASCII(text[at + i]) != word[i]) return false;
  return true;
}

bool isCharsetNameByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
         c == ':' || c == '-';
}

bool isSpaceByte(char c) { return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == ' '; }

// `charset = "name` read at `at`; none when the place does not hold one.
std::optional<std::string> charsetAt(std::string_view tag, std::size_t at) {
  if (!startsWithIgnoringCase(tag, at, "charset")) return std::nullopt;
  at += 7;
  while (at < tag.size() && isSpaceByte(tag[at])) ++at;
  if (at >= tag.size() || tag[at] != '=') return std::nullopt;
  ++at;
  while (at < tag.size() && isSpaceByte(tag[at])) ++at;
  if (at < tag.size() && (tag[at] == '"' || tag[at] == '\'')) ++at;
  const std::size_t start = at;
  while (at < tag.size() && isCharsetNameByte(tag[at])) ++at;
  if (at == start) return std::nullopt;
  return std::string(tag.substr(start, at - start));
}

bool isWhiteSpace(UChar32 point) { return u_hasBinaryProperty(point, UCHAR_WHITE_SPACE) != 0; }

bool isLineBreakCharacter(std::string_view character) {
  return character == "\n" || character == "\r" || character == "\r\n" || character == "\v" || character == "\f" ||
         character == "\u0085" || character == "\u2028" || character == "\u2029";
}

UChar32 firstScalar(std::string_view character) {
  if (character.empty()) return -1;
  std::int32_t offset = 0;
  UChar32 point = 0;
  U8_NEXT(character.data(), offset, static_cast<std::int32_t>(character.size()), point);
  return point;
}

bool isWhiteCharacter(std::string_view character) {
  const UChar32 point = firstScalar(character);
  return point >= 0 && isWhiteSpace(point);
}

bool isSentenceEnding(std::string_view character) {
  return character == "." || character == "!" || character == "?" || character == "\u3002" ||
         character == "\uFF01" || character == "\uFF1F" || character == "\u2026";
}

// Pieces of the text between line breaks, empty ones kept.
std::vector<std::string_view> lineBreakPieces(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  const auto length = static_cast<std::int32_t>(text.size());
  for (std::int32_t offset = 0; offset < length;) {
    const auto at = static_cast<std::size_t>(offset);
    UChar32 point = 0;
    U8_NEXT(text.data(), offset, length, point);
    const bool lineBreak = point == '\n' || point == '\v' || point == '\f' || point == '\r' || point == 0x85 ||
                           point == 0x2028 || point == 0x2029;
    if (!lineBreak) continue;
    pieces.push_back(text.substr(start, at - start));
    if (point == '\r' && offset < length && text[static_cast<std::size_t>(offset)] == '\n') ++offset;
    start = static_cast<std::size_t>(offset);
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

template <std::size_t N>
bool isOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
  for (std::string_view member : names)
    if (member == name) return true;
  return false;
}

constexpr std::array<std::string_view, 20> skippedElements{
    "script", "style",  "noscript", "template", "nav",    "footer", "aside",    "svg",      "math",   "iframe",
    "object", "canvas", "video",    "audio",    "button", "select", "datalist", "textarea", "dialog", "menu"};
constexpr std::array<std::string_view, 7> skippedRoles{"navigation",    "banner", "contentinfo", "complementary",
                                                       "search",        "dialog", "menu"};
constexpr std::array<std::string_view, 40> blockElements{
    "address", "article", "blockquote", "body",    "caption", "center", "dd",      "details", "div",   "dl",
    "dt",      "fieldset", "figcaption", "figure", "form",    "h1",     "h2",      "h3",      "h4",    "h5",
    "h6",      "header",  "hr",         "html",    "li",      "main",   "ol",      "p",       "pre",   "section",
    "summary", "table",   "tbody",      "tfoot",   "thead",   "tr",     "ul",      "br",      "title", "head"};
constexpr std::array<std::string_view, 14> voidElements{"area", "base",  "br",   "col",   "embed",  "hr",    "img",
                                                        "input", "link", "meta", "param", "source", "track", "wbr"};
constexpr std::array<std::string_view, 6> hidingFontSizes{"0", "0px", "0pt", "0em", "0rem", "0%"};

bool readsAsZero(const std::string& value) {
  if (value.empty()) return false;
  char* end = nullptr;
  const double number = std::strtod(value.c_str(), &end);
  return end == value.c_str() + value.size() && number == 0;
}

bool styleHides(std::string_view style) {
  const std::string lower = lowercasedASCII(style);
  std::size_t start = 0;
  while (start <= lower.size()) {
    std::size_t end = lower.find(';', start);
    if (end == std::string::npos) end = lower.size();
    const std::string_view piece = std::string_view(lower).substr(start, end - start);
    start = end + 1;
    const std::size_t colon = piece.find(':');
    if (piece.empty() || colon == std::string_view::npos) continue;
    std::string property;
    std::string value;
    for (char c : piece.substr(0, colon))
      if (!isSpaceByte(c)) property += c;
    for (char c : piece.substr(colon + 1))
      if (!isSpaceByte(c)) value += c;
    for (std::size_t important = value.find("!important"); important != std::string::npos;
         important = value.find("!important"))
      value.erase(important, 10);
    if (property == "display" && value == "none") return true;
    if (property == "visibility" && (value == "hidden" || value == "collapse")) return true;
    if (property == "opacity" && readsAsZero(value)) return true;
    if (property == "font-size" && isOneOf(value, hidingFontSizes)) return true;
  }
  return false;
}

class Collector {
 public:
  void startTag(const HTMLToken& tag) {
    if (skipping_) {
      if (tag.name == skipping_->name && !isOneOf(tag.name, voidElements)) ++skipping_->depth;
      return;
    }
    if (hidden(tag)) {
      if (!isOneOf(tag.name, voidElements)) skipping_ = Skip{tag.name, 1};
      return;
    }
    if (isOneOf(tag.name, blockElements)) flush();
    if (tag.name == "title") {
      if (!title_) inTitle_ = true;
    } else if (tag.name == "h1") {
      if (!heading_) {
        headingStart_ = lines_.size();
        headingClosed_ = false;
      } else {
        headingStart_ = 0;
        headingClosed_ = true;
      }
    } else if (tag.name == "article") {
      ++articleDepth_;
    } else if (tag.name == "pre") {
      ++preDepth_;
    } else if (tag.name == "td" || tag.name == "th") {
      buffer_ += ' ';
    }
  }

  void endTag(const HTMLToken& tag) {
    if (skipping_) {
      if (tag.name == skipping_->name) {
        if (skipping_->depth == 1)
          skipping_.reset();
        else
          --skipping_->depth;
      }
      return;
    }
    if (isOneOf(tag.name, blockElements)) flush();
    if (tag.name == "title") {
      inTitle_ = false;
    } else if (tag.name == "h1") {
      if (!headingClosed_ && headingStart_ < lines_.size()) {
        std::string joined;
        for (std::size_t i = headingStart_; i < lines_.size(); ++i) joined += (i == headingStart_ ? "" : " ") + lines_[i];
        heading_ = joined;
      }
      headingStart_ = 0;
      headingClosed_ = true;
    } else if (tag.name == "article") {
      if (articleDepth_ > 0) --articleDepth_;
    } else if (tag.name == "pre") {
      if (preDepth_ > 0) --preDepth_;
    }
  }

  void text(const std::string& text) {
    if (skipping_) return;
    if (preDepth_ == 0) {
      buffer_ += text;
      return;
    }
    const std::vector<std::string_view> pieces = lineBreakPieces(text);
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
      buffer_ += pieces[i];
      flush();
    }
    buffer_ += pieces.back();
  }

  void flush() {
    std::string tidied = ReadableText::tidy(buffer_);
    buffer_.clear();
    if (tidied.empty()) return;
    if (inTitle_)
      title_ = std::move(tidied);
    else
      lines_.push_back(std::move(tidied));
  }

  ReadableText::Page page() const {
    std::string text;
    for (std::size_t i = 0; i < lines_.size(); ++i) text += (i == 0 ? "" : "\n") + lines_[i];
    return {title_ ? *title_ : heading_.value_or(""), text};
  }

 private:
  struct Skip {
    std::string name;
    int depth = 1;
  };

  bool hidden(const HTMLToken& tag) const {
    if (isOneOf(tag.name, skippedElements)) return true;
    if (tag.name == "header" && articleDepth_ == 0) return true;
    const auto& attributes = tag.attributes;
    if (const auto role = attributes.find("role");
        role != attributes.end() && isOneOf(lowercased(role->second), skippedRoles))
      return true;
    if (attributes.contains("hidden")) return true;
    const auto style = attributes.find("style");
    return style != attributes.end() && styleHides(style->second);
  }

  std::vector<std::string> lines_;
  std::string buffer_;
  std::optional<std::string> title_;
  std::optional<std::string> heading_;
  std::size_t headingStart_ = 0;
  bool headingClosed_ = true;
  int articleDepth_ = 0;
  int preDepth_ = 0;
  std::optional<Skip> skipping_;
  bool inTitle_ = false;
};

// Where the last sentence of the text begins, in bytes; none when the text
// holds one sentence or the segmentation is not to be had.
std::optional<std::size_t> lastSentenceStart(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> sentences(icu::BreakIterator::createSentenceInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status) || !sentences) return std::nullopt;
  const icu::UnicodeString wide =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
  sentences->setText(wide);
  const std::int32_t end = sentences->last();
  const std::int32_t start = sentences->preceding(end);
  if (start <= 0 || start == icu::BreakIterator::DONE) return std::nullopt;
  std::string before;
  wide.tempSubString(0, start).toUTF8String(before);
  return before.size();
}

}  // namespace

std::optional<std::string> ReadableText::metaCharset(std::string_view bytes) {
  const std::string start = lenientUTF8(bytes.substr(0, 2048));
  for (std::size_t at = 0; at < start.size(); ++at) {
    if (!startsWithIgnoringCase(start, at, "<meta")) continue;
    std::size_t close = start.find('>', at);
    if (close == std::string::npos) close = start.size();
    const std::string_view tag = std::string_view(start).substr(0, close);
    std::optional<std::string> name;
    for (std::size_t place = at + 5; place < close; ++place)
      if (auto found = charsetAt(tag, place)) name = std::move(found);
    if (name) return name;
  }
  return std::nullopt;
}

std::string ReadableText::decode(std::string_view bytes, const std::optional<std::string>& characterSet) {
  const std::optional<std::string> name = characterSet ? characterSet : metaCharset(bytes);
  if (name) {
    if (auto text = converted(bytes, *name, true)) return *text;
    if (namesUTF8(*name)) return lenientUTF8(bytes);
  }
  if (bytes.starts_with("\xFE\xFF") || bytes.starts_with("\xFF\xFE"))
    if (auto text = converted(bytes, "UTF-16", true)) return *text;
  if (auto text = converted(bytes, "UTF-8", true)) return *text;
  if (auto text = converted(bytes, "windows-1252", true)) return *text;
  return lenientUTF8(bytes);
}

ReadableText::Page ReadableText::fromHTML(std::string_view text) {
  Collector collector;
  HTMLScanner scanner(text);
  while (const auto token = scanner.next()) {
    switch (token->kind) {
      case HTMLToken::Kind::startTag:
        collector.startTag(*token);
        break;
      case HTMLToken::Kind::endTag:
        collector.endTag(*token);
        break;
      case HTMLToken::Kind::text:
        collector.text(token->text);
        break;
    }
  }
  collector.flush();
  return collector.page();
}

ReadableText::Page ReadableText::fromPlainText(std::string_view text, std::string title) {
  std::string joined;
  for (std::string_view piece : lineBreakPieces(text)) {
    const std::string tidied = tidy(piece);
    if (tidied.empty()) continue;
    if (!joined.empty()) joined += '\n';
    joined += tidied;
  }
  return {std::move(title), joined};
}

std::string ReadableText::tidy(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool whiteSeen = false;
  const auto length = static_cast<std::int32_t>(text.size());
  for (std::int32_t offset = 0; offset < length;) {
    const auto start = static_cast<std::size_t>(offset);
    UChar32 point = 0;
    U8_NEXT(text.data(), offset, length, point);
    if (point >= 0 && (isWhiteSpace(point) || point == 0x200B || point == 0xFEFF)) {
      whiteSeen = true;
      continue;
    }
    if (point >= 0 && (point < 0x20 || u_charType(point) == U_CONTROL_CHAR || point == 0xAD ||
                       (point >= 0xE0000 && point <= 0xE007F)))
      continue;
    if (whiteSeen && !out.empty()) out += ' ';
    whiteSeen = false;
    if (point < 0)
      out += "\uFFFD";
    else
      out += text.substr(start, static_cast<std::size_t>(offset) - start);
  }
  return out;
}

std::string ReadableText::cut(std::string_view text, std::int64_t limit) {
  if (limit < 1) return "";
  const CharacterText characters{std::string(text)};
  const auto n = static_cast<std::size_t>(limit);
  if (characters.count() <= n) return std::string(text);
  const std::string_view head = characters.prefix(n);
  const std::string_view last = characters.character(n - 1);
  const std::string_view after = characters.character(n);
  bool clean = isLineBreakCharacter(last) || isLineBreakCharacter(after);
  if (!clean && (isWhiteCharacter(last) || isWhiteCharacter(after))) {
    for (std::size_t i = n; i > 0; --i) {
      if (isWhiteCharacter(characters.character(i - 1))) continue;
      clean = isSentenceEnding(characters.character(i - 1));
      break;
    }
  }
  std::string_view kept = head;
  if (!clean) {
    if (const auto sentence = lastSentenceStart(head)) {
      kept = head.substr(0, *sentence);
    } else {
      for (std::size_t i = n - 1; i > 0; --i) {
        if (!isWhiteCharacter(characters.character(i))) continue;
        kept = characters.prefix(i);
        break;
      }
    }
  }
  return std::string(trimmingWhere(kept, [](std::int32_t point) { return point >= 0 && isWhiteSpace(point); }));
}

}  // namespace ostrin::egress
