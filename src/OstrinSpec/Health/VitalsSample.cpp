#include "OstrinSpec/Health/VitalsSample.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

#include <algorithm>

namespace ostrin {
namespace {

// Below 0 and NaN give 0; above 1 gives 1.
double clampedShare(double value) {
  if (!(value > 0)) return 0;
  return std::min(value, 1.0);
}

}  // namespace

double VitalsSample::performanceShare(const VitalsSnapshot::CPU& cpu) {
  const std::size_t known = std::min(cpu.perCore.size(), cpu.kinds.size());
  double sum = 0;
  std::size_t count = 0;
  for (std::size_t i = 0; i < known; ++i) {
    if (cpu.kinds[i] == VitalsSnapshot::CoreKind::performance) {
      sum += cpu.perCore[i];
      ++count;
    }
  }
  return clampedShare(count > 0 ? sum / static_cast<double>(count) : cpu.total);
}

VitalsSample VitalsSample::fromSnapshot(const VitalsSnapshot& snapshot) {
  const auto& memory = snapshot.memory;
  VitalsSample sample;
  sample.at = snapshot.at;
  sample.cpu = clampedShare(snapshot.cpu.total);
  // The counts are unsigned, so the share needs no lower bound.
  sample.memory = memory.totalBytes == 0
                      ? 0
                      : std::min(static_cast<double>(memory.usedBytes) / static_cast<double>(memory.totalBytes), 1.0);
  sample.performance = performanceShare(snapshot.cpu);
  sample.pressure = memory.pressure;
  sample.thermal = snapshot.thermal;
  return sample;
}

void encode(Encoder& encoder, const VitalsSample& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("at", value.at);
    o.field("cpu", value.cpu);
    o.field("memory", value.memory);
    o.field("performance", value.performance);
    o.field("pressure", value.pressure);
    o.field("thermal", value.thermal);
  });
}

void decode(const Decoder& decoder, VitalsSample& value) {
  const auto o = decoder.object();
  value.at = o.get<Date>("at");
  value.cpu = o.get<double>("cpu");
  value.memory = o.get<double>("memory");
  value.performance = o.get<std::optional<double>>("performance");
  value.pressure = o.get<std::optional<VitalsSnapshot::Pressure>>("pressure");
  value.thermal = o.get<std::optional<VitalsSnapshot::Thermal>>("thermal");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::VitalsSample>::operator()(const ostrin::VitalsSample& value) const noexcept {
  return ostrin::hashFields(value.at, value.cpu, value.memory, value.performance, value.pressure, value.thermal);
}
