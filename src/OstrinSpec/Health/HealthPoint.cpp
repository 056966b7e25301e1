#include "OstrinSpec/Health/HealthPoint.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const HealthPoint::App& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("name", value.name);
    o.field("cpu", value.cpu);
    o.field("memoryBytes", value.memoryBytes);
    o.field("watts", value.watts);
  });
}

void decode(const Decoder& decoder, HealthPoint::App& value) {
  const auto o = decoder.object();
  value.name = o.get<std::string>("name");
  value.cpu = o.get<double>("cpu");
  value.memoryBytes = o.get<std::uint64_t>("memoryBytes");
  value.watts = o.get<std::optional<double>>("watts");
}

void encode(Encoder& encoder, const HealthPoint& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("start", value.start);
    o.field("seconds", value.seconds);
    o.field("cpu", value.cpu);
    o.field("cpuPeak", value.cpuPeak);
    o.field("memory", value.memory);
    o.field("memoryPeak", value.memoryPeak);
    o.field("pressure", value.pressure);
    o.field("pressureShare", value.pressureShare);
    o.field("swapBytes", value.swapBytes);
    o.field("networkIn", value.networkIn);
    o.field("networkOut", value.networkOut);
    o.field("diskRead", value.diskRead);
    o.field("diskWritten", value.diskWritten);
    o.field("thermal", value.thermal);
    o.field("charge", value.charge);
    o.field("apps", value.apps);
  });
}

void decode(const Decoder& decoder, HealthPoint& value) {
  const auto o = decoder.object();
  value.start = o.get<Date>("start");
  value.seconds = o.get<double>("seconds");
  value.cpu = o.get<double>("cpu");
  value.cpuPeak = o.get<double>("cpuPeak");
  value.memory = o.get<double>("memory");
  value.memoryPeak = o.get<double>("memoryPeak");
  value.pressure = o.get<VitalsSnapshot::Pressure>("pressure");
  value.pressureShare = o.get<double>("pressureShare");
  value.swapBytes = o.get<std::uint64_t>("swapBytes");
  value.networkIn = o.get<double>("networkIn");
  value.networkOut = o.get<double>("networkOut");
  value.diskRead = o.get<std::optional<double>>("diskRead");
  value.diskWritten = o.get<std::optional<double>>("diskWritten");
  value.thermal = o.get<VitalsSnapshot::Thermal>("thermal");
  value.charge = o.get<std::optional<double>>("charge");
  value.apps = o.get<std::vector<HealthPoint::App>>("apps");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::HealthPoint::App>::operator()(const ostrin::HealthPoint::App& value) const noexcept {
  return ostrin::hashFields(value.name, value.cpu, value.memoryBytes, value.watts);
}

std::size_t std::hash<ostrin::HealthPoint>::operator()(const ostrin::HealthPoint& value) const noexcept {
  return ostrin::hashFields(value.start, value.seconds, value.cpu, value.cpuPeak, value.memory, value.memoryPeak,
                            ostrin::toString(value.pressure), value.pressureShare, value.swapBytes, value.networkIn,
                            value.networkOut, value.diskRead, value.diskWritten, ostrin::toString(value.thermal),
                            value.charge, value.apps);
}
