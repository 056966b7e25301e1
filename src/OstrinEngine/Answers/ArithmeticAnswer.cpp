#include "OstrinEngine/Answers/ArithmeticAnswer.hpp"

#include "OstrinEngine/Driver/EngineText.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Coding/Decimal.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>

namespace ostrin::engine {
namespace {

constexpr std::string_view percentagePattern =
    R"re(^(?:what(?:'s| is) |whats |calculate |compute |work out |how much is )?(-?\d[\d,]*(?:\.\d+)?)\s?(?:%|percent|per cent) of (-?\d[\d,]*(?:\.\d+)?)$)re";
constexpr std::string_view operationPattern =
    R"re(^(?:what(?:'s| is) |whats |calculate |compute |work out |how much is )?(-?\d[\d,]*(?:\.\d+)?) ?(\+|plus|-|minus|\*|x|×|times|multiplied by|/|÷|divided by) ?(-?\d[\d,]*(?:\.\d+)?)$)re";

// The person's grouping is dropped; a point is the decimal mark.
std::optional<Decimal> number(std::string_view typed) {
  return Decimal::fromPlainText(replacingAll(typed, ",", ""));
}

// Grouped, at most four decimals rounded half to even, in the English form of
// the locale.
std::string written(const Decimal& value, const Locale& locale) {
  const std::string plain = value.plainText();
  UErrorCode status = U_ZERO_ERROR;
  const auto formatter = icu::number::NumberFormatter::withLocale(icu::Locale(locale.inEnglish().identifier.c_str()))
                             .grouping(UNUM_GROUPING_ON_ALIGNED)
                             .precision(icu::number::Precision::maxFraction(4))
                             .roundingMode(UNUM_ROUND_HALFEVEN);
  const auto formatted =
      formatter.formatDecimal(icu::StringPiece(plain.data(), static_cast<std::int32_t>(plain.size())), status);
  const icu::UnicodeString text = formatted.toString(status);
  if (U_FAILURE(status) || text.isEmpty()) return plain;
  std::string result;
  text.toUTF8String(result);
  return result;
}

}  // namespace

std::optional<std::string> arithmeticAnswer(std::string_view normalised, const Locale& locale) {
  if (const auto match = text::pattern(percentagePattern).find(normalised)) {
    const auto share = number(match->text(normalised, 1));
    const auto whole = number(match->text(normalised, 2));
    if (share && whole) {
      const auto product = share->times(*whole);
      const auto result = product ? product->dividedBy(Decimal(100)) : std::nullopt;
      if (!result) return std::nullopt;
      return written(*share, locale) + "% of " + written(*whole, locale) + " is " + written(*result, locale) + ".";
    }
  }
  const auto match = text::pattern(operationPattern).find(normalised);
  if (!match) return std::nullopt;
  const auto a = number(match->text(normalised, 1));
  const auto b = number(match->text(normalised, 3));
  if (!a || !b) return std::nullopt;
  const std::string_view operation = match->text(normalised, 2);
  std::string sign;
  std::optional<Decimal> result;
  if (operation == "+" || operation == "plus") {
    sign = " + ";
    result = a->plus(*b);
  } else if (operation == "-" || operation == "minus") {
    sign = " \u2212 ";
    result = a->minus(*b);
  } else if (operation == "*" || operation == "x" || operation == "\u00D7" || operation == "times" ||
             operation == "multiplied by") {
    sign = " \u00D7 ";
    result = a->times(*b);
  } else {
    if (b->isZero()) return std::nullopt;
    sign = " \u00F7 ";
    result = a->dividedBy(*b);
  }
  if (!result) return std::nullopt;
  return written(*a, locale) + sign + written(*b, locale) + " is " + written(*result, locale) + ".";
}

}  // namespace ostrin::engine
