#pragma once
// An exact base-10 number of up to 38 significant digits, for money and exact
// arithmetic: amounts are read from text, added and written back without ever
// passing through binary floating point. An operation whose exact result does
// not fit is refused (none), never rounded and never undefined.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ostrin {

class Decimal {
 public:
  // The largest number of significant digits a value holds.
  static constexpr int maximumDigits = 38;
  // The range of the power of ten.
  static constexpr int minimumExponent = -128;
  static constexpr int maximumExponent = 127;

  // Zero.
  Decimal() = default;
  explicit Decimal(std::int64_t whole);

  // significand × 10^exponent, when it fits.
  static std::optional<Decimal> of(std::int64_t significand, int exponent);

  // Reads the plain form in the POSIX locale: an optional "-", digits, and at
  // most one "." with digits on either side of it or both ("12", "-3.5",
  // ".5", "5."). No spaces, signs "+", grouping or exponents.
  static std::optional<Decimal> fromPlainText(std::string_view text);

  // The plain positional form: "." before the fraction, no exponent, no
  // grouping, no trailing fraction zeros ("1234.5", "-0.25", "7", "1200").
  std::string plainText() const;
  // How many digits plainText writes after the ".".
  int fractionDigits() const;

  bool isZero() const { return significand_ == 0; }
  bool isNegative() const { return significand_ < 0; }
  Decimal negated() const;

  std::optional<Decimal> plus(const Decimal& other) const;
  std::optional<Decimal> minus(const Decimal& other) const;
  std::optional<Decimal> times(const Decimal& other) const;
  // The quotient to the full 38 significant digits, the last rounded half to
  // even; none for a zero divisor or a quotient out of range.
  std::optional<Decimal> dividedBy(const Decimal& other) const;

  // Numeric: 12.5 equals 12.50, because values are kept in lowest terms.
  bool operator==(const Decimal&) const = default;
  std::strong_ordering operator<=>(const Decimal& other) const;

  std::size_t hash() const;

 private:
  __extension__ using Int128 = __int128;

  // Keeps the value in lowest terms (no trailing zero in the significand) so
  // that equal numbers have equal fields; none when it does not fit.
  static std::optional<Decimal> normalised(Int128 significand, int exponent);

  Int128 significand_ = 0;
  int exponent_ = 0;
};

}  // namespace ostrin

template <>
struct std::hash<ostrin::Decimal> {
  std::size_t operator()(const ostrin::Decimal& value) const noexcept { return value.hash(); }
};
