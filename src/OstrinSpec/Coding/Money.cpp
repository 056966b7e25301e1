#include "OstrinSpec/Coding/Money.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>

namespace ostrin {
namespace {

std::string upperCased(std::string_view text) {
  std::string out;
  icu::UnicodeString::fromUTF8(text).toUpper(icu::Locale::getRoot()).toUTF8String(out);
  return out;
}

std::string_view trimmedOfSpacesAndTabs(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool isThreeLetters(std::string_view text) {
  const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
  if (unicode.countChar32() != 3) return false;
  for (int32_t i = 0; i < unicode.length(); i = unicode.moveIndex32(i, 1)) {
    if ((U_GET_GC_MASK(unicode.char32At(i)) & U_GC_L_MASK) == 0) return false;
  }
  return true;
}

std::string utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace

Money::Money(Decimal amount, std::string_view currency) : amount(amount), currency(upperCased(currency)) {}

int Money::fractionDigits(std::string_view currency) {
  static constexpr std::array<std::string_view, 9> none{"JPY", "KRW", "VND", "CLP", "ISK", "UGX", "PYG", "XAF", "XOF"};
  static constexpr std::array<std::string_view, 7> three{"BHD", "KWD", "OMR", "JOD", "TND", "LYD", "IQD"};
  const std::string code = upperCased(currency);
  if (std::find(none.begin(), none.end(), code) != none.end()) return 0;
  if (std::find(three.begin(), three.end(), code) != three.end()) return 3;
  return 2;
}

std::string Money::plainText(const Decimal& amount, int fractionDigits, bool grouping) {
  std::string text = amount.plainText();
  const bool negative = text.starts_with('-');
  if (negative) text.erase(0, 1);
  const auto point = text.find('.');
  std::string whole = text.substr(0, point);
  std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
  while (fraction.size() < static_cast<std::size_t>(std::max(fractionDigits, 0))) fraction += '0';
  if (whole.empty()) whole = "0";
  if (grouping) {
    for (auto at = static_cast<std::ptrdiff_t>(whole.size()) - 3; at > 0; at -= 3) {
      whole.insert(static_cast<std::size_t>(at), 1, ',');
    }
  }
  std::string out = negative ? "-" + whole : whole;
  if (!fraction.empty()) out += "." + fraction;
  return out;
}

std::string Money::plainAmount() const {
  return plainText(amount, fractionDigits(currency), false);
}

std::string Money::codeText() const {
  const std::string written = plainText(amount, fractionDigits(currency), true);
  return currency.empty() ? written : currency + " " + written;
}

std::string Money::formatted(const Locale& locale) const {
  const int digits = std::max(fractionDigits(currency), amount.fractionDigits());
  const std::string plain = amount.plainText();
  const icu::Locale where(locale.identifier.c_str());
  UErrorCode status = U_ZERO_ERROR;
  auto formatter =
      icu::number::NumberFormatter::withLocale(where).precision(icu::number::Precision::fixedFraction(digits));
  if (!currency.empty()) {
    icu::UnicodeString code = icu::UnicodeString::fromUTF8(currency);
    const icu::CurrencyUnit unit(code.getTerminatedBuffer(), status);
    // A code ICU cannot take as a currency is written as it stands.
    if (U_FAILURE(status)) return codeText();
    formatter = formatter.unit(unit);
  }
  const auto number =
      formatter.formatDecimal(icu::StringPiece(plain.data(), static_cast<int32_t>(plain.size())), status);
  const icu::UnicodeString text = number.toString(status);
  if (U_FAILURE(status)) return codeText();
  return utf8(text);
}

std::optional<Decimal> Money::decimal(std::string_view text) {
  text = trimmedOfSpacesAndTabs(text);
  if (text.empty()) return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-'; })) {
    return std::nullopt;
  }
  if (std::count(text.begin(), text.end(), '.') > 1) return std::nullopt;
  if (text.find('-', 1) != std::string_view::npos) return std::nullopt;
  return Decimal::fromPlainText(text);
}

std::optional<Money> Money::parseAmount(std::string_view text, std::string_view currency) {
  text = trimmedOfSpacesAndTabs(text);
  std::string_view number = text;
  std::string_view code = currency;
  if (const auto space = text.find(' '); space != std::string_view::npos) {
    const std::string_view first = text.substr(0, space);
    const std::string_view second = text.substr(space + 1);
    if (!first.empty() && !second.empty() && isThreeLetters(first)) {
      code = first;
      number = second;
    }
  }
  std::string digits(number);
  std::erase(digits, ',');
  const auto amount = decimal(digits);
  if (!amount) return std::nullopt;
  return Money(*amount, code);
}

void encode(Encoder& encoder, const Money& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("amount", value.plainAmount());
    o.field("currency", value.currency);
  });
}

void decode(const Decoder& decoder, Money& value) {
  const auto o = decoder.object();
  const Decoder amount = o.at("amount");
  const std::string& text = amount.string();
  const auto read = Money::decimal(text);
  if (!read) throw CodingError(text + " is not an amount written plainly", amount.path());
  value = Money(*read, o.get<std::string>("currency"));
}

}  // namespace ostrin

std::size_t std::hash<ostrin::Money>::operator()(const ostrin::Money& value) const noexcept {
  return ostrin::hashFields(value.amount, value.currency);
}
