#pragma once
// What one run may do at most: the length of a plan the model makes, how
// often it may plan again, steps, model calls, wall time (not counting time
// spent waiting for the person), items and addresses per step. The engine has
// no defaults of its own: whoever builds it says.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace ostrin::engine {

struct EngineLimits {
  std::int64_t planLength = 0;
  std::int64_t replans = 0;
  std::int64_t steps = 0;
  std::int64_t modelCalls = 0;
  std::chrono::nanoseconds wallTime{0};
  std::int64_t itemsPerStep = 0;
  std::int64_t addressesPerStep = 0;

  bool operator==(const EngineLimits&) const = default;
};

}  // namespace ostrin::engine

template <>
struct std::hash<ostrin::engine::EngineLimits> {
  std::size_t operator()(const ostrin::engine::EngineLimits& value) const noexcept;
};
