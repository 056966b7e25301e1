#include "OstrinSpec/Coding/Decimal.hpp"

#include <algorithm>
#include <functional>

namespace ostrin {
namespace {

__extension__ using Int128 = __int128;

// 10^38 - 1: the largest significand of 38 digits.
constexpr Int128 largestSignificand = [] {
  Int128 value = 1;
  for (int i = 0; i < Decimal::maximumDigits; ++i) value *= 10;
  return value - 1;
}();

Int128 magnitude(Int128 value) {
  return value < 0 ? -value : value;
}

std::string digitsOf(Int128 value) {
  if (value == 0) return "0";
  std::string digits;
  for (Int128 rest = magnitude(value); rest > 0; rest /= 10) digits.push_back(static_cast<char>('0' + rest % 10));
  std::reverse(digits.begin(), digits.end());
  return digits;
}

// value × 10^places, when it stays within the significand's range.
std::optional<Int128> scaledUp(Int128 value, int places) {
  for (int i = 0; i < places; ++i) {
    if (magnitude(value) > largestSignificand / 10) return std::nullopt;
    value *= 10;
  }
  return value;
}

}  // namespace

Decimal::Decimal(std::int64_t whole) : significand_(whole) {
  *this = *normalised(whole, 0);
}

std::optional<Decimal> Decimal::of(std::int64_t significand, int exponent) {
  return normalised(significand, exponent);
}

std::optional<Decimal> Decimal::normalised(Int128 significand, int exponent) {
  if (significand == 0) return Decimal();
  while (significand % 10 == 0) {
    significand /= 10;
    ++exponent;
  }
  if (magnitude(significand) > largestSignificand) return std::nullopt;
  if (exponent < minimumExponent || exponent > maximumExponent) return std::nullopt;
  Decimal value;
  value.significand_ = significand;
  value.exponent_ = exponent;
  return value;
}

std::optional<Decimal> Decimal::fromPlainText(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  const auto point = text.find('.');
  std::string_view whole = text.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if (whole.empty() && fraction.empty()) return std::nullopt;
  const auto allDigits = [](std::string_view part) {
    return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!allDigits(whole) || !allDigits(fraction)) return std::nullopt;

  // Zeros that carry no digit of the value are dropped before counting.
  while (whole.starts_with('0')) whole.remove_prefix(1);
  while (fraction.ends_with('0')) fraction.remove_suffix(1);
  std::string digits = std::string(whole) + std::string(fraction);
  long exponent = -static_cast<long>(fraction.size());
  while (!digits.empty() && digits.back() == '0') {
    digits.pop_back();
    ++exponent;
  }
  const auto first = digits.find_first_not_of('0');
  if (first == std::string::npos) return Decimal();
  digits.erase(0, first);
  if (digits.size() > static_cast<std::size_t>(maximumDigits)) return std::nullopt;
  if (exponent < minimumExponent || exponent > maximumExponent) return std::nullopt;

  Int128 significand = 0;
  for (const char c : digits) significand = significand * 10 + (c - '0');
  return normalised(negative ? -significand : significand, static_cast<int>(exponent));
}

std::string Decimal::plainText() const {
  std::string digits = digitsOf(significand_);
  if (exponent_ >= 0) {
    if (significand_ != 0) digits.append(static_cast<std::size_t>(exponent_), '0');
  } else {
    const auto places = static_cast<std::size_t>(-exponent_);
    if (digits.size() <= places) digits.insert(0, places - digits.size() + 1, '0');
    digits.insert(digits.size() - places, 1, '.');
  }
  return significand_ < 0 ? "-" + digits : digits;
}

int Decimal::fractionDigits() const {
  return exponent_ < 0 ? -exponent_ : 0;
}

Decimal Decimal::negated() const {
  Decimal value = *this;
  value.significand_ = -significand_;
  return value;
}

std::optional<Decimal> Decimal::plus(const Decimal& other) const {
  if (isZero()) return other;
  if (other.isZero()) return *this;
  const int exponent = std::min(exponent_, other.exponent_);
  const auto left = scaledUp(significand_, exponent_ - exponent);
  const auto right = scaledUp(other.significand_, other.exponent_ - exponent);
  if (!left || !right) return std::nullopt;
  // Both lie within ±(10^38 - 1), so their sum cannot leave 128 bits.
  return normalised(*left + *right, exponent);
}

std::optional<Decimal> Decimal::minus(const Decimal& other) const {
  return plus(other.negated());
}

std::optional<Decimal> Decimal::times(const Decimal& other) const {
  Int128 product = 0;
  if (__builtin_mul_overflow(significand_, other.significand_, &product)) return std::nullopt;
  return normalised(product, isZero() || other.isZero() ? 0 : exponent_ + other.exponent_);
}

std::optional<Decimal> Decimal::dividedBy(const Decimal& other) const {
  __extension__ using UInt128 = unsigned __int128;
  if (other.isZero()) return std::nullopt;
  if (isZero()) return Decimal();
  const auto divisor = static_cast<UInt128>(magnitude(other.significand_));
  UInt128 quotient = static_cast<UInt128>(magnitude(significand_)) / divisor;
  UInt128 remainder = static_cast<UInt128>(magnitude(significand_)) % divisor;
  int digits = static_cast<int>(digitsOf(static_cast<Int128>(quotient)).size());
  if (quotient == 0) digits = 0;
  long exponent = static_cast<long>(exponent_) - other.exponent_;
  // Ten times the remainder can pass 128 bits, so the next digit is found by
  // adding the remainder ten times, each sum staying below twice the divisor.
  const auto nextDigit = [&] {
    UInt128 sum = 0;
    int digit = 0;
    for (int i = 0; i < 10; ++i) {
      sum += remainder;
      if (sum >= divisor) {
        sum -= divisor;
        ++digit;
      }
    }
    remainder = sum;
    return digit;
  };
  while (digits < maximumDigits && remainder != 0) {
    quotient = quotient * 10 + static_cast<UInt128>(nextDigit());
    if (quotient != 0) ++digits;
    --exponent;
  }
  if (remainder != 0) {
    const int guard = nextDigit();
    const bool roundUp = guard > 5 || (guard == 5 && (remainder != 0 || quotient % 2 == 1));
    if (roundUp) ++quotient;
  }
  const bool negative = isNegative() != other.isNegative();
  const auto signedQuotient = static_cast<Int128>(quotient);
  return normalised(negative ? -signedQuotient : signedQuotient, static_cast<int>(exponent));
}

std::strong_ordering Decimal::operator<=>(const Decimal& other) const {
  if (isNegative() != other.isNegative())
    return isNegative() ? std::strong_ordering::less : std::strong_ordering::greater;
  if (const auto difference = minus(other)) {
    if (difference->isZero()) return std::strong_ordering::equal;
    return difference->isNegative() ? std::strong_ordering::less : std::strong_ordering::greater;
  }
  // Too far apart to subtract exactly: the one with more digits before the
  // point is the larger in magnitude.
  const auto order = [](const Decimal& d) { return static_cast<long>(digitsOf(d.significand_).size()) + d.exponent_; };
  const auto byMagnitude = order(*this) <=> order(other);
  return isNegative() ? 0 <=> byMagnitude : byMagnitude;
}

std::size_t Decimal::hash() const {
  __extension__ using UInt128 = unsigned __int128;
  const auto bits = static_cast<UInt128>(significand_);
  std::size_t seed = std::hash<std::uint64_t>{}(static_cast<std::uint64_t>(bits));
  seed ^= std::hash<std::uint64_t>{}(static_cast<std::uint64_t>(bits >> 64)) + 0x9e3779b97f4a7c15ULL + (seed << 6);
  seed ^= std::hash<int>{}(exponent_) + 0x9e3779b97f4a7c15ULL + (seed << 6);
  return seed;
}

}  // namespace ostrin
