#pragma once
// How the model generates one answer.

#include <cstdint>
#include <optional>

namespace ostrin {

struct ModelOptions {
  // Always the most likely token; a temperature is then ignored.
  bool greedy = false;
  // Absent leaves the model's default.
  std::optional<double> temperature;
  // A cap on the answer's length in tokens; absent, 0 or less means no cap. A
  // guided answer that reaches it fails as truncated; a plain one just ends.
  std::optional<std::int64_t> maximumResponseTokens;

  bool operator==(const ModelOptions&) const = default;
};

}  // namespace ostrin
