#include "OstrinMeaning/Encoder/MultiArray.hpp"

#include <bit>
#include <cmath>
#include <limits>
#include <type_traits>

namespace ostrin::meaning {

std::size_t MultiArray::count() const {
  return std::visit([](const auto& list) { return list.size(); }, values);
}

float MultiArray::floatAt(std::size_t index) const {
  return std::visit(
      [index](const auto& list) -> float {
        using Element = typename std::decay_t<decltype(list)>::value_type;
        if constexpr (std::is_same_v<Element, Float16>) {
          return toFloat(list[index]);
        } else {
          return static_cast<float>(list[index]);
        }
      },
      values);
}

float toFloat(Float16 half) {
  const std::uint32_t sign = (half.bits & 0x8000U) << 16;
  const std::uint32_t exponent = (half.bits >> 10) & 0x1FU;
  const std::uint32_t fraction = half.bits & 0x3FFU;
  if (exponent == 0x1F) {
    return std::bit_cast<float>(sign | 0x7F800000U | (fraction << 13));
  }
  if (exponent == 0) {
    // Zero or subnormal: fraction × 2^−24.
    const float magnitude = std::ldexp(static_cast<float>(fraction), -24);
    return sign != 0 ? -magnitude : magnitude;
  }
  return std::bit_cast<float>(sign | ((exponent + 112U) << 23) | (fraction << 13));
}

}  // namespace ostrin::meaning
