#pragma once
// The computer's state as the card shows it: one reading taken now and the
// recent readings drawn as a short history.

#include "OstrinSpec/Health/VitalsSample.hpp"
#include "OstrinSpec/Health/VitalsSnapshot.hpp"

#include <cstddef>
#include <functional>
#include <vector>

namespace ostrin {

struct MacReading {
  VitalsSnapshot now;
  // In the order they were taken.
  std::vector<VitalsSample> history;

  bool operator==(const MacReading&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const MacReading& value);
void decode(const Decoder& decoder, MacReading& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::MacReading> {
  std::size_t operator()(const ostrin::MacReading& value) const noexcept;
};
