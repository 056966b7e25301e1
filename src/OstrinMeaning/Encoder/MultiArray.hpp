#pragma once
// A multi-dimensional array of numbers as the encoder's model runtime takes
// and gives them: a shape and the values in storage order, of one type.

#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

namespace ostrin::meaning {

// A 16-bit float, kept as its bits.
struct Float16 {
  std::uint16_t bits = 0;
  bool operator==(const Float16&) const = default;
};

struct MultiArray {
  std::vector<std::int64_t> shape;
  std::variant<std::vector<std::int32_t>, std::vector<Float16>, std::vector<float>, std::vector<double>> values;

  std::size_t count() const;
  // Element i's numeric value as a 32-bit float.
  float floatAt(std::size_t index) const;

  bool operator==(const MultiArray&) const = default;
};

float toFloat(Float16 half);

}  // namespace ostrin::meaning
