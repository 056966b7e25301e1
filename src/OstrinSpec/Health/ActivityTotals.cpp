#include "OstrinSpec/Health/ActivityTotals.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const ActivityTotals& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("date", value.date);
    o.field("cpu", value.cpu);
    o.field("cpuUser", value.cpuUser);
    o.field("cpuSystem", value.cpuSystem);
    o.field("memoryUsed", value.memoryUsed);
    o.field("memoryTotal", value.memoryTotal);
    o.field("compressed", value.compressed);
    o.field("swapUsed", value.swapUsed);
    o.field("pressure", value.pressure);
    o.field("watts", value.watts);
    o.field("diskReadPerSecond", value.diskReadPerSecond);
    o.field("diskWrittenPerSecond", value.diskWrittenPerSecond);
    o.field("networkInPerSecond", value.networkInPerSecond);
    o.field("networkOutPerSecond", value.networkOutPerSecond);
    o.field("processes", value.processes);
    o.field("threads", value.threads);
  });
}

void decode(const Decoder& decoder, ActivityTotals& value) {
  const auto o = decoder.object();
  value.date = o.get<Date>("date");
  value.cpu = o.get<double>("cpu");
  value.cpuUser = o.get<double>("cpuUser");
  value.cpuSystem = o.get<double>("cpuSystem");
  value.memoryUsed = o.get<std::uint64_t>("memoryUsed");
  value.memoryTotal = o.get<std::uint64_t>("memoryTotal");
  value.compressed = o.get<std::uint64_t>("compressed");
  value.swapUsed = o.get<std::uint64_t>("swapUsed");
  value.pressure = o.get<VitalsSnapshot::Pressure>("pressure");
  value.watts = o.get<std::optional<double>>("watts");
  value.diskReadPerSecond = o.get<double>("diskReadPerSecond");
  value.diskWrittenPerSecond = o.get<double>("diskWrittenPerSecond");
  value.networkInPerSecond = o.get<double>("networkInPerSecond");
  value.networkOutPerSecond = o.get<double>("networkOutPerSecond");
  value.processes = o.get<std::int64_t>("processes");
  value.threads = o.get<std::optional<std::int64_t>>("threads");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::ActivityTotals>::operator()(const ostrin::ActivityTotals& value) const noexcept {
  return ostrin::hashFields(value.date, value.cpu, value.cpuUser, value.cpuSystem, value.memoryUsed,
                            value.memoryTotal, value.compressed, value.swapUsed, ostrin::toString(value.pressure),
                            value.watts, value.diskReadPerSecond, value.diskWrittenPerSecond,
                            value.networkInPerSecond, value.networkOutPerSecond, value.processes, value.threads);
}

std::size_t std::hash<ostrin::ActivityNeeds>::operator()(const ostrin::ActivityNeeds& value) const noexcept {
  return ostrin::hashFields(value.network, value.agents);
}
