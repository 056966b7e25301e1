#pragma once
// An amount of money as a receipt, an invoice, a table or a report states it:
// an exact decimal with its currency code. Amounts are never converted
// between currencies; they are read from text, added as decimals and written
// back as text.

#include "OstrinSpec/Coding/Decimal.hpp"
#include "OstrinSpec/Language/Locale.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ostrin {

struct Money {
  Decimal amount;
  // ISO 4217, upper case; empty when no currency is known.
  std::string currency;

  Money() = default;
  // Keeps the amount and puts the currency in upper case.
  Money(Decimal amount, std::string_view currency);

  // Fraction digits of a currency: 0 for JPY, KRW, VND, CLP, ISK, UGX, PYG,
  // XAF and XOF; 3 for BHD, KWD, OMR, JOD, TND, LYD and IQD; otherwise 2.
  static int fractionDigits(std::string_view currency);

  // The amount written plainly: "." before the fraction, padded with zeros
  // to at least fractionDigits digits (a longer fraction stays whole, nothing
  // is rounded), and with grouping "," between thousands.
  static std::string plainText(const Decimal& amount, int fractionDigits, bool grouping);

  // The amount with its currency's digits and no grouping: the JSON form.
  std::string plainAmount() const;
  // "USD 1,234.50"; the amount alone when there is no currency.
  std::string codeText() const;
  // The amount as the person reads it in the locale: its currency format
  // (or, without a currency, its decimal format), with the currency's digits
  // or all of the amount's own where it has more.
  std::string formatted(const Locale& locale) const;

  // A number written plainly, with spaces or tabs around it: "12", "-3.5".
  static std::optional<Decimal> decimal(std::string_view text);
  // The money a text states: "EUR 1,234.50", or "1,234.50" in the given
  // currency. A comma is always a grouping mark.
  static std::optional<Money> parseAmount(std::string_view text, std::string_view currency);

  // Amounts compare numerically: 12.5 equals 12.50.
  bool operator==(const Money&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const Money& value);
void decode(const Decoder& decoder, Money& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::Money> {
  std::size_t operator()(const ostrin::Money& value) const noexcept;
};
