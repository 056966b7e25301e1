#include "OstrinEgress/Pages/HTMLScanner.hpp"

#include "OstrinEgress/Text/AsciiCase.hpp"

#include <unicode/utf8.h>

#include <array>
#include <cstdint>
#include <unordered_map>

namespace ostrin::egress {

namespace {

constexpr char32_t replacement = 0xFFFD;

void appendScalar(std::string& out, char32_t point) {
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | (point >> 6));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    out += static_cast<char>(0xE0 | (point >> 12));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (point >> 18));
    out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
}

const std::unordered_map<std::string_view, char32_t>& namedReferences() {
  static const auto* table = [] {
    auto* names = new std::unordered_map<std::string_view, char32_t>();
    static constexpr std::array<std::string_view, 96> latin{
        "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",
        "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",
        "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12",
        "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
        "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde",
        "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",
        "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",
        "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
        "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
        "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};
    for (std::size_t i = 0; i < latin.size(); ++i) (*names)[latin[i]] = static_cast<char32_t>(0xA0 + i);
    // U+03A2 has no capital letter, so the capitals skip it.
    static constexpr std::array<std::string_view, 24> capitals{
        "Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta",    "Eta", "Theta", "Iota", "Kappa", "Lambda", "Mu",
        "Nu",    "Xi",   "Omicron", "Pi",  "Rho",     "Sigma",   "Tau", "Upsilon", "Phi", "Chi",   "Psi",    "Omega"};
    for (std::size_t i = 0; i < capitals.size(); ++i)
      (*names)[capitals[i]] = static_cast<char32_t>(0x391 + i + (i >= 17 ? 1 : 0));
    static constexpr std::array<std::string_view, 25> smalls{
        "alpha", "beta", "gamma", "delta", "epsilon", "zeta",  "eta",   "theta",   "iota",
        "kappa", "lambda", "mu",  "nu",    "xi",      "omicron", "pi",  "rho",     "sigmaf",
        "sigma", "tau",  "upsilon", "phi", "chi",     "psi",   "omega"};
    for (std::size_t i = 0; i < smalls.size(); ++i) (*names)[smalls[i]] = static_cast<char32_t>(0x3B1 + i);
    static constexpr std::pair<std::string_view, char32_t> others[] = {
        {"amp", 0x26},      {"lt", 0x3C},       {"gt", 0x3E},      {"quot", 0x22},    {"apos", 0x27},
        {"ndash", 0x2013},  {"mdash", 0x2014},  {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"sbquo", 0x201A},
        {"ldquo", 0x201C},  {"rdquo", 0x201D},  {"bdquo", 0x201E}, {"hellip", 0x2026}, {"bull", 0x2022},
        {"prime", 0x2032},  {"Prime", 0x2033},  {"lsaquo", 0x2039}, {"rsaquo", 0x203A}, {"dagger", 0x2020},
        {"Dagger", 0x2021}, {"permil", 0x2030}, {"euro", 0x20AC},  {"trade", 0x2122}, {"fnof", 0x192},
        {"circ", 0x2C6},    {"tilde", 0x2DC},   {"OElig", 0x152},  {"oelig", 0x153},  {"Scaron", 0x160},
        {"scaron", 0x161},  {"Yuml", 0x178},    {"ensp", 0x2002},  {"emsp", 0x2003},  {"thinsp", 0x2009},
        {"zwnj", 0x200C},   {"zwj", 0x200D},    {"lrm", 0x200E},   {"rlm", 0x200F},   {"larr", 0x2190},
        {"uarr", 0x2191},   {"rarr", 0x2192},   {"darr", 0x2193},  {"harr", 0x2194},  {"lArr", 0x21D0},
        {"rArr", 0x21D2},   {"hArr", 0x21D4},   {"minus", 0x2212}, {"le", 0x2264},    {"ge", 0x2265},
        {"ne", 0x2260},     {"asymp", 0x2248},  {"equiv", 0x2261}, {"infin", 0x221E}, {"sum", 0x2211},
        {"prod", 0x220F},   {"radic", 0x221A},  {"part", 0x2202},  {"nabla", 0x2207}, {"int", 0x222B},
        {"isin", 0x2208},   {"cap", 0x2229},    {"cup", 0x222A},   {"sub", 0x2282},   {"sup", 0x2283},
        {"forall", 0x2200}, {"exist", 0x2203},  {"empty", 0x2205}, {"and", 0x2227},   {"or", 0x2228},
        {"there4", 0x2234}, {"sim", 0x223C},    {"cong", 0x2245},  {"loz", 0x25CA},   {"spades", 0x2660},
        {"clubs", 0x2663},  {"hearts", 0x2665}, {"diams", 0x2666}};
    for (const auto& [name, point] : others) (*names)[name] = point;
    return names;
  }();
  return *table;
}

// What the bytes 128 to 159 stand for in Windows-1252; 0 where it has none.
constexpr std::array<char32_t, 32> windows1252High{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int digitValue(char c, bool hex) {
  if (c >= '0' && c <= '9') return c - '0';
  if (!hex) return -1;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<char32_t> numericReference(std::string_view digits) {
  bool hex = false;
  if (!digits.empty() && (digits.front() == 'x' || digits.front() == 'X')) {
    hex = true;
    digits.remove_prefix(1);
  }
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty()) return std::nullopt;
  std::uint64_t number = 0;
  for (char c : digits) {
    const int value = digitValue(c, hex);
    if (value < 0) return std::nullopt;
    number = number * (hex ? 16 : 10) + static_cast<std::uint64_t>(value);
  }
  if (negative && number != 0) return std::nullopt;
  if (number == 0 || (number >= 0xD800 && number <= 0xDFFF) || number > 0x10FFFF) return replacement;
  if (number >= 128 && number <= 159 && windows1252High[number - 128] != 0) return windows1252High[number - 128];
  return static_cast<char32_t>(number);
}

std::optional<char32_t> reference(std::string_view between) {
  if (!between.empty() && between.front() == '#') return numericReference(between.substr(1));
  const auto& names = namedReferences();
  const auto found = names.find(between);
  if (found == names.end()) return std::nullopt;
  return found->second;
}

// Invalid sequences become U+FFFD.
std::string validUTF8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  const auto length = static_cast<std::int32_t>(bytes.size());
  for (std::int32_t offset = 0; offset < length;) {
    UChar32 point = 0;
    U8_NEXT(bytes.data(), offset, length, point);
    appendScalar(out, point < 0 ? replacement : static_cast<char32_t>(point));
  }
  return out;
}

bool isSpace(char c) { return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == ' '; }
bool isASCIILetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isRawTextElement(std::string_view name) {
  return name == "script" || name == "style" || name == "title" || name == "textarea";
}

}  // namespace

std::string decodedHTMLText(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '&') {
      const std::size_t semicolon = bytes.substr(i + 1, 10).find(';');
      if (semicolon != std::string_view::npos) {
        if (const auto point = reference(bytes.substr(i + 1, semicolon))) {
          appendScalar(out, *point);
          i += semicolon + 1;
          continue;
        }
      }
    }
    out += bytes[i];
  }
  return validUTF8(out);
}

std::optional<HTMLToken> HTMLScanner::next() {
  while (position_ < bytes_.size()) {
    if (rawText_) {
      const std::string name = *rawText_;
      std::size_t end = bytes_.size();
      for (std::size_t at = bytes_.find("</", position_); at != std::string_view::npos;
           at = bytes_.find("</", at + 1)) {
        const std::size_t after = at + 2 + name.size();
        if (after > bytes_.size() || lowercasedASCII(bytes_.substr(at + 2, name.size())) != name) continue;
        if (after == bytes_.size() || isSpace(bytes_[after]) || bytes_[after] == '/' || bytes_[after] == '>') {
          end = at;
          break;
        }
      }
      const std::string_view raw = bytes_.substr(position_, end - position_);
      rawText_.reset();
      position_ = end;
      if ((name == "title" || name == "textarea") && !raw.empty())
        return HTMLToken{HTMLToken::Kind::text, {}, {}, decodedHTMLText(raw)};
      continue;
    }
    if (bytes_[position_] != '<' || position_ + 1 == bytes_.size()) return textToken();
    const char after = bytes_[position_ + 1];
    if (after == '!' || after == '?') {
      if (bytes_.substr(position_, 4) == "<!--") {
        const std::size_t close = bytes_.find("-->", position_ + 4);
        position_ = close == std::string_view::npos ? bytes_.size() : close + 3;
      } else {
        const std::size_t close = bytes_.find('>', position_);
        position_ = close == std::string_view::npos ? bytes_.size() : close + 1;
      }
      continue;
    }
    if (after == '/') {
      const bool named = position_ + 2 < bytes_.size() && isASCIILetter(bytes_[position_ + 2]);
      std::size_t nameEnd = position_ + 2;
      while (nameEnd < bytes_.size() && !isSpace(bytes_[nameEnd]) && bytes_[nameEnd] != '/' && bytes_[nameEnd] != '>')
        ++nameEnd;
      const std::string name = lowercasedASCII(bytes_.substr(position_ + 2, nameEnd - position_ - 2));
      const std::size_t close = bytes_.find('>', position_);
      position_ = close == std::string_view::npos ? bytes_.size() : close + 1;
      if (named) return HTMLToken{HTMLToken::Kind::endTag, name, {}, {}};
      continue;
    }
    if (isASCIILetter(after)) {
      if (auto tag = startTag()) return tag;
      continue;
    }
    return textToken();
  }
  return std::nullopt;
}

std::optional<HTMLToken> HTMLScanner::textToken() {
  std::size_t end = bytes_.find('<', position_ + 1);
  if (end == std::string_view::npos) end = bytes_.size();
  const std::string_view run = bytes_.substr(position_, end - position_);
  position_ = end;
  return HTMLToken{HTMLToken::Kind::text, {}, {}, decodedHTMLText(run)};
}

std::optional<HTMLToken> HTMLScanner::startTag() {
  const std::size_t size = bytes_.size();
  std::size_t at = position_ + 1;
  while (at < size && !isSpace(bytes_[at]) && bytes_[at] != '/' && bytes_[at] != '>') ++at;
  HTMLToken tag{HTMLToken::Kind::startTag, lowercasedASCII(bytes_.substr(position_ + 1, at - position_ - 1)), {}, {}};
  while (true) {
    while (at < size && (isSpace(bytes_[at]) || bytes_[at] == '/')) ++at;
    if (at >= size) break;
    if (bytes_[at] == '>') {
      position_ = at + 1;
      if (isRawTextElement(tag.name)) rawText_ = tag.name;
      return tag;
    }
    const std::size_t nameStart = at++;
    while (at < size && !isSpace(bytes_[at]) && bytes_[at] != '/' && bytes_[at] != '=' && bytes_[at] != '>') ++at;
    const std::string name = lowercasedASCII(bytes_.substr(nameStart, at - nameStart));
    while (at < size && isSpace(bytes_[at])) ++at;
    std::string value;
    if (at < size && bytes_[at] == '=') {
      ++at;
      while (at < size && isSpace(bytes_[at])) ++at;
      if (at < size && (bytes_[at] == '"' || bytes_[at] == '\'')) {
        const char quote = bytes_[at++];
        std::size_t close = bytes_.find(quote, at);
        if (close == std::string_view::npos) close = size;
        value = decodedHTMLText(bytes_.substr(at, close - at));
        at = close == size ? size : close + 1;
      } else {
        const std::size_t valueStart = at;
        while (at < size && !isSpace(bytes_[at]) && bytes_[at] != '>') ++at;
        value = decodedHTMLText(bytes_.substr(valueStart, at - valueStart));
      }
    }
    tag.attributes.emplace(name, std::move(value));
  }
  position_ = size;
  return std::nullopt;
}

}  // namespace ostrin::egress
