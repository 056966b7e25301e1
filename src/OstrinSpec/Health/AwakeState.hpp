#pragma once
// A hold that keeps the Mac awake: since when, until when (or until the person
// lets it sleep, or until a download finishes), and whether the display stays
// on too.

#include "OstrinSpec/Coding/Date.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace ostrin {

struct AwakeState {
  Date since;
  // Absent: until the person lets the Mac sleep.
  std::optional<Date> until;
  // The display is kept on as well.
  bool display = false;
  // The download whose end the hold waits for.
  std::optional<std::string> download;

  bool operator==(const AwakeState&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const AwakeState& value);
void decode(const Decoder& decoder, AwakeState& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::AwakeState> {
  std::size_t operator()(const ostrin::AwakeState& value) const noexcept;
};
