#include "OstrinSpec/Coding/Coding.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace ostrin {
namespace {

// Length of the valid UTF-8 sequence starting at s[i], or 0 when invalid
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t utf8SequenceLength(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  if (b0 < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + length > s.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return length;
}

const char* kindWords(JSONValue::Kind kind) {
  switch (kind) {
    case JSONValue::Kind::boolean: return "true or false";
    case JSONValue::Kind::number: return "a number";
    case JSONValue::Kind::string: return "text";
    case JSONValue::Kind::array: return "a list";
    case JSONValue::Kind::object: return "an object";
    case JSONValue::Kind::null: return "null";
  }
  return "unknown";
}

void appendUTF8(std::string& out, std::uint32_t codePoint) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

// Recursive descent over the JSON grammar of RFC 8259, strict: no comments,
// no trailing commas, no leading zeros, no lone surrogate escapes.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  JSONValue document() {
    skipSpace();
    if (at_ == text_.size()) fail("it is empty");
    JSONValue value = parseValue(0);
    skipSpace();
    if (at_ != text_.size()) fail("there is more text after the value");
    return value;
  }

 private:
  // Deep enough for any record we store; shallow enough that a hostile
  // document cannot exhaust the stack.
  static constexpr int maxDepth = 512;

  [[noreturn]] void fail(const std::string& problem) const {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < at_ && i < text_.size(); ++i) {
      if (text_[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    throw CodingError("The text is not valid JSON: " + problem + " (line " + std::to_string(line) +
                      ", column " + std::to_string(column) + ").");
  }

  [[noreturn]] void unexpected() const {
    if (at_ >= text_.size()) fail("it ends too early");
    const char c = text_[at_];
    if (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F) {
      fail(std::string("unexpected character '") + c + "'");
    }
    fail("unexpected byte " + std::to_string(static_cast<unsigned char>(c)));
  }

  void skipSpace() {
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c != ' ' && c != '\n' && c != '\r' && c != '\t') break;
      ++at_;
    }
  }

  bool consumeWord(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  JSONValue parseValue(int depth) {
    if (at_ >= text_.size()) unexpected();
    switch (text_[at_]) {
      case '{': return parseObject(depth + 1);
      case '[': return parseArray(depth + 1);
      case '"': return JSONValue(parseString());
      case 't':
        if (consumeWord("true")) return JSONValue(true);
        unexpected();
      case 'f':
        if (consumeWord("false")) return JSONValue(false);
        unexpected();
      case 'n':
        if (consumeWord("null")) return JSONValue();
        unexpected();
      default: return JSONValue(parseNumber());
    }
  }

  JSONValue parseArray(int depth) {
    if (depth > maxDepth) fail("it is nested more than 512 levels deep");
    ++at_;  // [
    JSONValue::Array elements;
    skipSpace();
    if (at_ < text_.size() && text_[at_] == ']') {
      ++at_;
      return JSONValue(std::move(elements));
    }
    while (true) {
      skipSpace();
      elements.push_back(parseValue(depth));
      skipSpace();
      if (at_ >= text_.size()) unexpected();
      if (text_[at_] == ',') {
        ++at_;
        continue;
      }
      if (text_[at_] == ']') {
        ++at_;
        return JSONValue(std::move(elements));
      }
      unexpected();
    }
  }

  JSONValue parseObject(int depth) {
    if (depth > maxDepth) fail("it is nested more than 512 levels deep");
    ++at_;  // {
    JSONValue::Object members;
    skipSpace();
    if (at_ < text_.size() && text_[at_] == '}') {
      ++at_;
      return JSONValue(std::move(members));
    }
    while (true) {
      skipSpace();
      if (at_ >= text_.size() || text_[at_] != '"') unexpected();
      std::string key = parseString();
      skipSpace();
      if (at_ >= text_.size() || text_[at_] != ':') unexpected();
      ++at_;
      skipSpace();
      // A key given twice keeps its later value.
      members.insert_or_assign(std::move(key), parseValue(depth));
      skipSpace();
      if (at_ >= text_.size()) unexpected();
      if (text_[at_] == ',') {
        ++at_;
        continue;
      }
      if (text_[at_] == '}') {
        ++at_;
        return JSONValue(std::move(members));
      }
      unexpected();
    }
  }

  std::uint32_t parseHex4() {
    if (at_ + 4 > text_.size()) {
      at_ = text_.size();
      unexpected();
    }
    std::uint32_t value = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text_[at_];
      value <<= 4;
      if (c >= '0' && c <= '9') {
        value |= static_cast<std::uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        value |= static_cast<std::uint32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        value |= static_cast<std::uint32_t>(c - 'A' + 10);
      } else {
        fail("a \\u escape needs four hexadecimal digits");
      }
      ++at_;
    }
    return value;
  }

  std::string parseString() {
    ++at_;  // opening quote
    std::string out;
    while (true) {
      // Copy the plain run in one go.
      std::size_t run = at_;
      while (run < text_.size()) {
        const auto c = static_cast<unsigned char>(text_[run]);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++run;
      }
      out.append(text_.data() + at_, run - at_);
      at_ = run;
      if (at_ >= text_.size()) fail("a text is not closed");
      const auto c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') {
        ++at_;
        return out;
      }
      if (c < 0x20) fail("a text holds a control character that must be escaped");
      if (c >= 0x80) {
        const std::size_t length = utf8SequenceLength(text_, at_);
        if (length == 0) fail("a text is not valid UTF-8");
        out.append(text_.data() + at_, length);
        at_ += length;
        continue;
      }
      // Backslash.
      ++at_;
      if (at_ >= text_.size()) unexpected();
      const char e = text_[at_++];
      switch (e) {
        case '"': out.push_back('"'); break;
        case '\\': out.push_back('\\'); break;
        case '/': out.push_back('/'); break;
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case 'u': {
          std::uint32_t unit = parseHex4();
          if (unit >= 0xDC00 && unit <= 0xDFFF) fail("a text holds a lone surrogate escape");
          if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (!consumeWord("\\u")) fail("a text holds a lone surrogate escape");
            const std::uint32_t second = parseHex4();
            if (second < 0xDC00 || second > 0xDFFF) fail("a text holds a lone surrogate escape");
            unit = 0x10000 + ((unit - 0xD800) << 10) + (second - 0xDC00);
          }
          appendUTF8(out, unit);
          break;
        }
        default:
          --at_;
          fail(std::string("a text holds the unknown escape \\") + e);
      }
    }
  }

  double parseNumber() {
    const std::size_t start = at_;
    if (at_ < text_.size() && text_[at_] == '-') ++at_;
    const auto digitsFrom = [&](std::size_t i) {
      std::size_t j = i;
      while (j < text_.size() && text_[j] >= '0' && text_[j] <= '9') ++j;
      return j - i;
    };
    const std::size_t integerDigits = digitsFrom(at_);
    if (integerDigits == 0) unexpected();
    if (integerDigits > 1 && text_[at_] == '0') fail("a number has a leading zero");
    const bool integerIsZero = integerDigits == 1 && text_[at_] == '0';
    at_ += integerDigits;
    if (at_ < text_.size() && text_[at_] == '.') {
      ++at_;
      const std::size_t fraction = digitsFrom(at_);
      if (fraction == 0) unexpected();
      at_ += fraction;
    }
    bool negativeExponent = false;
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      ++at_;
      if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) {
        negativeExponent = text_[at_] == '-';
        ++at_;
      }
      const std::size_t exponent = digitsFrom(at_);
      if (exponent == 0) unexpected();
      at_ += exponent;
    }
    double value = 0;
    const char* first = text_.data() + start;
    const char* last = text_.data() + at_;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc::result_out_of_range) {
      // Too small to hold is zero; too large to hold has no JSON meaning we keep.
      if (negativeExponent || integerIsZero) return *first == '-' ? -0.0 : 0.0;
      at_ = start;
      fail("a number is too large");
    }
    if (error != std::errc() || end != last) {
      at_ = start;
      fail("a number cannot be read");
    }
    return value;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

JSONValue JSONValue::parse(std::string_view text) {
  return Parser(text).document();
}

// MARK: Encoder

void Encoder::beforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!hasValue_.empty()) {
    if (hasValue_.back()) out_.push_back(',');
    hasValue_.back() = true;
  }
}

void Encoder::null() {
  beforeValue();
  out_.append("null");
}

void Encoder::boolean(bool value) {
  beforeValue();
  out_.append(value ? "true" : "false");
}

void Encoder::number(double value) {
  if (!std::isfinite(value)) throw CodingError("A number that is not finite cannot be written as JSON.");
  // Whole numbers that a double holds exactly are written without a fraction.
  constexpr double exactLimit = 9007199254740992.0;  // 2^53
  if (value == std::trunc(value) && std::fabs(value) <= exactLimit) {
    integer(static_cast<std::int64_t>(value));
    return;
  }
  beforeValue();
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out_.append(buffer, result.ptr);
}

void Encoder::integer(std::int64_t value) {
  beforeValue();
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out_.append(buffer, result.ptr);
}

void Encoder::unsignedInteger(std::uint64_t value) {
  beforeValue();
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out_.append(buffer, result.ptr);
}

void Encoder::string(std::string_view value) {
  beforeValue();
  static constexpr char hex[] = "0123456789abcdef";
  out_.push_back('"');
  std::size_t i = 0;
  while (i < value.size()) {
    std::size_t run = i;
    while (run < value.size()) {
      const auto c = static_cast<unsigned char>(value[run]);
      if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
      ++run;
    }
    out_.append(value.data() + i, run - i);
    i = run;
    if (i >= value.size()) break;
    const auto c = static_cast<unsigned char>(value[i]);
    if (c >= 0x80) {
      const std::size_t length = utf8SequenceLength(value, i);
      if (length == 0) throw CodingError("A text that is not valid UTF-8 cannot be written as JSON.");
      out_.append(value.data() + i, length);
      i += length;
      continue;
    }
    switch (c) {
      case '"': out_.append("\\\""); break;
      case '\\': out_.append("\\\\"); break;
      case '\b': out_.append("\\b"); break;
      case '\f': out_.append("\\f"); break;
      case '\n': out_.append("\\n"); break;
      case '\r': out_.append("\\r"); break;
      case '\t': out_.append("\\t"); break;
      default:
        out_.append("\\u00");
        out_.push_back(hex[c >> 4]);
        out_.push_back(hex[c & 0x0F]);
    }
    ++i;
  }
  out_.push_back('"');
}

void Encoder::beginArray() {
  beforeValue();
  out_.push_back('[');
  hasValue_.push_back(false);
}

void Encoder::endArray() {
  hasValue_.pop_back();
  out_.push_back(']');
}

void Encoder::beginObject() {
  beforeValue();
  out_.push_back('{');
  hasValue_.push_back(false);
}

void Encoder::key(std::string_view key) {
  string(key);
  out_.push_back(':');
  afterKey_ = true;
}

void Encoder::endObject() {
  hasValue_.pop_back();
  out_.push_back('}');
}

// MARK: Decoder

void Decoder::fail(std::string_view problem) const {
  std::string message = path_.empty() ? "The value " : "The value at \"" + path_ + "\" ";
  message.append(problem);
  message.push_back('.');
  throw CodingError(message, path_);
}

namespace {

[[noreturn]] void wrongKind(const Decoder& decoder, const char* expected) {
  decoder.fail(std::string("should be ") + expected + " but is " + kindWords(decoder.value().kind()));
}

}  // namespace

bool Decoder::boolean() const {
  if (auto value = value_->boolValue()) return *value;
  wrongKind(*this, "true or false");
}

double Decoder::number() const {
  if (auto value = value_->numberValue()) return *value;
  wrongKind(*this, "a number");
}

const std::string& Decoder::string() const {
  if (const auto* value = value_->stringValue()) return *value;
  wrongKind(*this, "text");
}

std::int64_t Decoder::integer() const {
  const double value = number();
  // 2^63 is exact as a double; every whole double below it fits.
  if (value != std::trunc(value) || value < -9223372036854775808.0 || value >= 9223372036854775808.0) {
    fail("should be a whole number within 64 bits");
  }
  return static_cast<std::int64_t>(value);
}

std::uint64_t Decoder::unsignedInteger() const {
  const double value = number();
  if (value != std::trunc(value) || value < 0 || value >= 18446744073709551616.0) {
    fail("should be a whole number from 0 within 64 bits");
  }
  return static_cast<std::uint64_t>(value);
}

const JSONValue::Array& Decoder::array() const {
  if (const auto* value = value_->arrayValue()) return *value;
  wrongKind(*this, "a list");
}

Decoder Decoder::element(std::size_t index) const {
  return Decoder(array().at(index), path_ + "[" + std::to_string(index) + "]");
}

ObjectDecoder Decoder::object() const {
  if (const auto* value = value_->objectValue()) return ObjectDecoder(*value, path_);
  wrongKind(*this, "an object");
}

std::pair<std::string_view, Decoder> Decoder::oneCase(std::initializer_list<std::string_view> cases) const {
  const auto* members = value_->objectValue();
  if (members == nullptr) wrongKind(*this, "an object");
  const JSONValue* payload = nullptr;
  std::string_view name;
  int found = 0;
  for (const auto caseName : cases) {
    if (auto it = members->find(caseName); it != members->end()) {
      ++found;
      payload = &it->second;
      name = caseName;
    }
  }
  if (found != 1) throw CodingError("Invalid number of keys found, expected one.", path_);
  std::string payloadPath = path_.empty() ? std::string(name) : path_ + "." + std::string(name);
  return {name, Decoder(*payload, std::move(payloadPath))};
}

const JSONValue* ObjectDecoder::find(std::string_view key) const {
  const auto it = members_->find(key);
  return it == members_->end() ? nullptr : &it->second;
}

std::string ObjectDecoder::keyPath(std::string_view key) const {
  return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

Decoder ObjectDecoder::at(std::string_view key) const {
  const JSONValue* value = find(key);
  if (value == nullptr) {
    throw CodingError(path_.empty() ? "The key \"" + std::string(key) + "\" is missing."
                                    : "The key \"" + std::string(key) + "\" is missing at \"" + path_ + "\".",
                      keyPath(key));
  }
  return Decoder(*value, keyPath(key));
}

// MARK: Built-in codings

void encode(Encoder& encoder, const UUID& value) {
  encoder.string(value.text());
}

void decode(const Decoder& decoder, UUID& value) {
  auto parsed = UUID::fromString(decoder.string());
  if (!parsed) decoder.fail("should be a UUID such as \"E621E1F8-C36C-495A-93FC-0C247A3E6E5F\"");
  value = *parsed;
}

std::string isoDateText(Date date) {
  using namespace std::chrono;
  const auto nanos = time_point_cast<nanoseconds>(date);
  const auto day = floor<days>(nanos);
  const year_month_day ymd{day};
  const auto sinceMidnight = nanos - day;
  const auto hms = hh_mm_ss<nanoseconds>(sinceMidnight);
  char buffer[48];
  int length = std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(ymd.year()),
                             static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                             static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                             static_cast<int>(hms.seconds().count()));
  std::string out(buffer, static_cast<std::size_t>(length));
  auto fraction = hms.subseconds().count();
  if (fraction != 0) {
    char digits[10];
    std::snprintf(digits, sizeof digits, "%09lld", static_cast<long long>(fraction));
    std::string_view trimmed(digits, 9);
    while (trimmed.back() == '0') trimmed.remove_suffix(1);
    out.push_back('.');
    out.append(trimmed);
  }
  out.push_back('Z');
  return out;
}

std::optional<Date> dateFromISOText(std::string_view text) {
  using namespace std::chrono;
  std::size_t at = 0;
  const auto number = [&](std::size_t digits, int& out) {
    if (at + digits > text.size()) return false;
    int value = 0;
    for (std::size_t k = 0; k < digits; ++k) {
      const char c = text[at + k];
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    out = value;
    at += digits;
    return true;
  };
  const auto literal = [&](char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
  };
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (!number(4, y) || !literal('-') || !number(2, mo) || !literal('-') || !number(2, d)) return std::nullopt;
  if (!literal('T') || !number(2, h) || !literal(':') || !number(2, mi) || !literal(':') || !number(2, s)) {
    return std::nullopt;
  }
  long long nanos = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    std::size_t digits = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      if (digits < 9) nanos = nanos * 10 + (text[at] - '0');
      ++digits;
      ++at;
    }
    if (digits == 0) return std::nullopt;
    for (std::size_t k = digits; k < 9; ++k) nanos *= 10;
  }
  int offsetMinutes = 0;
  if (literal('Z')) {
    offsetMinutes = 0;
  } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    const int sign = text[at] == '-' ? -1 : 1;
    ++at;
    int oh = 0, om = 0;
    if (!number(2, oh)) return std::nullopt;
    literal(':');
    if (!number(2, om) || oh > 23 || om > 59) return std::nullopt;
    offsetMinutes = sign * (oh * 60 + om);
  } else {
    return std::nullopt;
  }
  if (at != text.size()) return std::nullopt;
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  const long long seconds = sys_days{ymd}.time_since_epoch().count() * 86400LL + h * 3600LL + mi * 60LL + s -
                            offsetMinutes * 60LL;
  // The clock counts nanoseconds in 64 bits: about 292 years either side of 1970.
  if (seconds <= -9'200'000'000LL || seconds >= 9'200'000'000LL) return std::nullopt;
  return Date(duration_cast<system_clock::duration>(std::chrono::seconds(seconds) + nanoseconds(nanos)));
}

void encode(Encoder& encoder, const Date& value) {
  encoder.string(isoDateText(value));
}

void decode(const Decoder& decoder, Date& value) {
  auto parsed = dateFromISOText(decoder.string());
  if (!parsed) decoder.fail("should be an ISO-8601 date such as \"2026-12-17T11:05:36Z\"");
  value = *parsed;
}

std::string base64Text(const std::vector<std::uint8_t>& bytes) {
  static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out.push_back(alphabet[(group >> 18) & 0x3F]);
    out.push_back(alphabet[(group >> 12) & 0x3F]);
    out.push_back(alphabet[(group >> 6) & 0x3F]);
    out.push_back(alphabet[group & 0x3F]);
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    std::uint32_t group = std::uint32_t{bytes[i]} << 16;
    if (rest == 2) group |= std::uint32_t{bytes[i + 1]} << 8;
    out.push_back(alphabet[(group >> 18) & 0x3F]);
    out.push_back(alphabet[(group >> 12) & 0x3F]);
    out.push_back(rest == 2 ? alphabet[(group >> 6) & 0x3F] : '=');
    out.push_back('=');
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> bytesFromBase64(std::string_view text) {
  const auto sextet = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // Padding only at the very end: "xx==" or "xxx=".
    const std::size_t padding = last ? (text[i + 3] == '=' ? (text[i + 2] == '=' ? 2 : 1) : 0) : 0;
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      int value = 0;
      if (k < 4 - padding) {
        value = sextet(text[i + k]);
        if (value < 0) return std::nullopt;
      }
      group = (group << 6) | static_cast<std::uint32_t>(value);
    }
    out.push_back(static_cast<std::uint8_t>(group >> 16));
    if (padding < 2) out.push_back(static_cast<std::uint8_t>(group >> 8));
    if (padding < 1) out.push_back(static_cast<std::uint8_t>(group));
  }
  return out;
}

void encode(Encoder& encoder, const std::vector<std::uint8_t>& value) {
  encoder.string(base64Text(value));
}

void decode(const Decoder& decoder, std::vector<std::uint8_t>& value) {
  auto parsed = bytesFromBase64(decoder.string());
  if (!parsed) decoder.fail("should be Base64 text");
  value = std::move(*parsed);
}

}  // namespace ostrin
