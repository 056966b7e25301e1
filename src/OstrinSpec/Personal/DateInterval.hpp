#pragma once
// A stretch of time between two instants, the end never before the start; a
// zero-length one stands for a moment. In JSON it is its start and its length
// in seconds: {"start": date, "duration": seconds}.

#include "OstrinSpec/Coding/Date.hpp"

#include <cstddef>
#include <functional>

namespace ostrin {

struct DateInterval {
  Date start;
  Date end;

  bool operator==(const DateInterval&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const DateInterval& value);
// Fails on a negative or non-finite length.
void decode(const Decoder& decoder, DateInterval& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::DateInterval> {
  std::size_t operator()(const ostrin::DateInterval& value) const noexcept;
};
