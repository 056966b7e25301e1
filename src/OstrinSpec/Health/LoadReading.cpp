#include "OstrinSpec/Health/LoadReading.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

#include <algorithm>

namespace ostrin {

LoadReading::LoadReading() = default;
LoadReading::LoadReading(const LoadReading&) = default;
LoadReading::LoadReading(LoadReading&&) noexcept = default;
LoadReading& LoadReading::operator=(const LoadReading&) = default;
LoadReading& LoadReading::operator=(LoadReading&&) noexcept = default;
LoadReading::~LoadReading() = default;
bool LoadReading::operator==(const LoadReading&) const = default;

std::optional<LoadApp> LoadReading::frontApp() const {
  const auto front = std::find_if(apps.begin(), apps.end(), [](const LoadApp& app) { return app.isFront; });
  if (front == apps.end()) return std::nullopt;
  return *front;
}

void encode(Encoder& encoder, const LoadReading& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("at", value.at);
    o.field("seconds", value.seconds);
    o.field("performance", value.performance);
    o.field("efficiency", value.efficiency);
    o.field("processor", value.processor);
    o.field("performanceCores", value.performanceCores);
    o.field("efficiencyCores", value.efficiencyCores);
    o.field("memoryUsed", value.memoryUsed);
    o.field("memoryTotal", value.memoryTotal);
    o.field("pressure", value.pressure);
    o.field("processes", value.processes);
    o.field("apps", value.apps);
    o.field("ostrin", value.ostrin);
    o.field("swapUsed", value.swapUsed);
    o.field("thermal", value.thermal);
    o.field("disk", value.disk);
    o.field("batteryHealth", value.batteryHealth);
  });
}

void decode(const Decoder& decoder, LoadReading& value) {
  const auto o = decoder.object();
  value.at = o.get<Date>("at");
  value.seconds = o.get<double>("seconds");
  value.performance = o.get<std::optional<double>>("performance");
  value.efficiency = o.get<std::optional<double>>("efficiency");
  value.processor = o.get<double>("processor");
  value.performanceCores = o.get<std::int64_t>("performanceCores");
  value.efficiencyCores = o.get<std::int64_t>("efficiencyCores");
  value.memoryUsed = o.get<std::uint64_t>("memoryUsed");
  value.memoryTotal = o.get<std::uint64_t>("memoryTotal");
  value.pressure = o.get<VitalsSnapshot::Pressure>("pressure");
  value.processes = o.get<std::vector<LoadProcess>>("processes");
  value.apps = o.get<std::vector<LoadApp>>("apps");
  value.ostrin = o.get<std::int32_t>("ostrin");
  value.swapUsed = o.get<std::optional<std::uint64_t>>("swapUsed");
  value.thermal = o.get<std::optional<VitalsSnapshot::Thermal>>("thermal");
  value.disk = o.get<std::optional<VitalsSnapshot::Disk>>("disk");
  value.batteryHealth = o.get<std::optional<double>>("batteryHealth");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::LoadReading>::operator()(const ostrin::LoadReading& value) const noexcept {
  return ostrin::hashFields(value.at, value.seconds, value.performance, value.efficiency, value.processor,
                            value.performanceCores, value.efficiencyCores, value.memoryUsed, value.memoryTotal,
                            value.pressure, value.processes, value.apps, value.ostrin, value.swapUsed, value.thermal,
                            value.disk, value.batteryHealth);
}
