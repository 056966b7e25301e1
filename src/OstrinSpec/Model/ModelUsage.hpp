#pragma once
// Tokens spent by one model call or by a whole run. A run's receipt carries
// the sum over its calls, so the JSON form is fixed.

#include <cstddef>
#include <cstdint>
#include <functional>

namespace ostrin {

struct ModelUsage {
  std::int64_t inputTokens = 0;
  std::int64_t outputTokens = 0;

  ModelUsage& operator+=(const ModelUsage& other) {
    inputTokens += other.inputTokens;
    outputTokens += other.outputTokens;
    return *this;
  }
  friend ModelUsage operator+(ModelUsage a, const ModelUsage& b) { return a += b; }

  bool operator==(const ModelUsage&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const ModelUsage& value);
void decode(const Decoder& decoder, ModelUsage& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::ModelUsage> {
  std::size_t operator()(const ostrin::ModelUsage& value) const noexcept;
};
