#pragma once
// What was known about the person at one moment: whether the screen was locked
// and how long since the last keyboard or pointer input. A run that the person
// did not start carries it, so that it can tell whether anyone could say yes.

#include <cstddef>
#include <functional>

namespace ostrin {

struct Presence {
  // An idle time of this many seconds or more counts as away.
  static constexpr double awayAfter = 300;

  bool isScreenLocked = false;
  // Seconds since the last keyboard or pointer input.
  double idleSeconds = 0;

  bool operator==(const Presence&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const Presence& value);
void decode(const Decoder& decoder, Presence& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::Presence> {
  std::size_t operator()(const ostrin::Presence& value) const noexcept;
};
