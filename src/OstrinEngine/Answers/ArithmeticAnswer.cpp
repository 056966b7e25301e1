#include "OstrinEngine/Answers/ArithmeticAnswer.hpp"

#include "OstrinEngine/Driver/EngineText.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Coding/Decimal.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>

namespace ostrin::engine {
namespace {

constexpr std::string_view percentagePattern =
    R"re(^(?:what(?:'s| is) |whats |calculate |compute |work out |how much is )?(-?\d[\d,]*(?:\.\d+)?)\s?(?:%|percent|per cent) of (-?\d[\d,]*(?:\.\d+)?)$)re";
constexpr std::string_view operationPattern =
    R"re(^(?:what(?:'s| is) |whats |calculate |compute |work out |how much is )?(-?\d[\d,]*(?:\.\d+)?) ?(\+|plus|-|minus|\*|x|×|times|multiplied by|/|÷|divided by) ?(-?\d[\d,]*(?:\.\d+)?)$)re";

// Whole parts grouped in threes, by commas (a fraction may follow a point) or
// by points.
constexpr std::string_view groupedByCommas = R"re(^-?[1-9]\d{0,2}(?:,\d{3})+(?:\.\d+)?$)re";
constexpr std::string_view groupedByPoints = R"re(^-?[1-9]\d{0,2}(?:\.\d{3})+$)re";

// A point is the decimal mark where the English form of the locale writes
// one; elsewhere ("1.234,5") a comma or another mark is.
bool decimalMarkIsPoint(const Locale& locale) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::DecimalFormatSymbols symbols(icu::Locale(locale.inEnglish().identifier.c_str()), status);
  if (U_FAILURE(status)) return false;
  return symbols.getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol) == icu::UnicodeString(u".");
}

// The typed number, read only where its reading is beyond doubt. Where a
// point is the decimal mark, commas must group the whole part in threes
// ("1,250"): "0,5" and "12,34" are decimals written the other way. Where the
// locale writes decimals with a comma, any comma may be that mark, and a point
// that could group in threes ("10.000") may be grouping; neither is read.
std::optional<Decimal> number(std::string_view typed, bool pointIsDecimalMark) {
  const bool hasComma = typed.find(',') != std::string_view::npos;
  if (pointIsDecimalMark) {
    if (hasComma && !text::pattern(groupedByCommas).find(typed)) return std::nullopt;
    return Decimal::fromPlainText(replacingAll(typed, ",", ""));
  }
  if (hasComma || text::pattern(groupedByPoints).find(typed)) return std::nullopt;
  return Decimal::fromPlainText(typed);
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
  const bool point = decimalMarkIsPoint(locale);
  if (const auto match = text::pattern(percentagePattern).find(normalised)) {
    const auto share = number(match->text(normalised, 1), point);
    const auto whole = number(match->text(normalised, 2), point);
    if (share && whole) {
      const auto product = share->times(*whole);
      const auto result = product ? product->dividedBy(Decimal(100)) : std::nullopt;
      if (!result) return std::nullopt;
      return written(*share, locale) + "% of " + written(*whole, locale) + " is " + written(*result, locale) + ".";
    }
  }
  const auto match = text::pattern(operationPattern).find(normalised);
  if (!match) return std::nullopt;
  const auto a = number(match->text(normalised, 1), point);
  const auto b = number(match->text(normalised, 3), point);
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
