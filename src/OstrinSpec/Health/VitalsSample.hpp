#pragma once
// One compact point of recent vitals: when, how busy the processor and its
// performance cores were, how full memory was, and the memory pressure and
// thermal state. The sampler keeps the last 90 seconds of them; the Mac
// reading card and the health score draw them as a short history.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Health/VitalsSnapshot.hpp"

#include <cstddef>
#include <functional>
#include <optional>

namespace ostrin {

struct VitalsSample {
  Date at;
  // Processor busy fraction, 0...1.
  double cpu = 0;
  // Memory in use as a fraction of physical memory, 0...1.
  double memory = 0;
  // Busy fraction of the performance cores, 0...1.
  std::optional<double> performance;
  std::optional<VitalsSnapshot::Pressure> pressure;
  std::optional<VitalsSnapshot::Thermal> thermal;

  // The sample of a reading, with every field present and every share
  // clamped to 0...1 (a reading that is not a number counts as 0).
  static VitalsSample fromSnapshot(const VitalsSnapshot& snapshot);
  // The mean busy fraction of the cores known to be performance cores, or the
  // whole processor's where no core is known to be one; clamped to 0...1.
  static double performanceShare(const VitalsSnapshot::CPU& cpu);

  bool operator==(const VitalsSample&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const VitalsSample& value);
void decode(const Decoder& decoder, VitalsSample& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::VitalsSample> {
  std::size_t operator()(const ostrin::VitalsSample& value) const noexcept;
};
