#include "OstrinSpec/Health/VitalsSnapshot.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const VitalsSnapshot::CPU& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("total", value.total);
    o.field("perCore", value.perCore);
    o.field("kinds", value.kinds);
    o.field("performanceCores", value.performanceCores);
    o.field("efficiencyCores", value.efficiencyCores);
  });
}

void decode(const Decoder& decoder, VitalsSnapshot::CPU& value) {
  const auto o = decoder.object();
  value.total = o.get<double>("total");
  value.perCore = o.get<std::vector<double>>("perCore");
  value.kinds = o.get<std::vector<VitalsSnapshot::CoreKind>>("kinds");
  value.performanceCores = o.get<std::int64_t>("performanceCores");
  value.efficiencyCores = o.get<std::int64_t>("efficiencyCores");
}

void encode(Encoder& encoder, const VitalsSnapshot::Memory& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("totalBytes", value.totalBytes);
    o.field("usedBytes", value.usedBytes);
    o.field("appBytes", value.appBytes);
    o.field("wiredBytes", value.wiredBytes);
    o.field("compressedBytes", value.compressedBytes);
    o.field("swapUsedBytes", value.swapUsedBytes);
    o.field("pressure", value.pressure);
  });
}

void decode(const Decoder& decoder, VitalsSnapshot::Memory& value) {
  const auto o = decoder.object();
  value.totalBytes = o.get<std::uint64_t>("totalBytes");
  value.usedBytes = o.get<std::uint64_t>("usedBytes");
  value.appBytes = o.get<std::uint64_t>("appBytes");
  value.wiredBytes = o.get<std::uint64_t>("wiredBytes");
  value.compressedBytes = o.get<std::uint64_t>("compressedBytes");
  value.swapUsedBytes = o.get<std::uint64_t>("swapUsedBytes");
  value.pressure = o.get<VitalsSnapshot::Pressure>("pressure");
}

void encode(Encoder& encoder, const VitalsSnapshot::Disk& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("totalBytes", value.totalBytes);
    o.field("availableBytes", value.availableBytes);
  });
}

void decode(const Decoder& decoder, VitalsSnapshot::Disk& value) {
  const auto o = decoder.object();
  value.totalBytes = o.get<std::uint64_t>("totalBytes");
  value.availableBytes = o.get<std::uint64_t>("availableBytes");
}

void encode(Encoder& encoder, const VitalsSnapshot::Network& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("bytesInPerSecond", value.bytesInPerSecond);
    o.field("bytesOutPerSecond", value.bytesOutPerSecond);
  });
}

void decode(const Decoder& decoder, VitalsSnapshot::Network& value) {
  const auto o = decoder.object();
  value.bytesInPerSecond = o.get<double>("bytesInPerSecond");
  value.bytesOutPerSecond = o.get<double>("bytesOutPerSecond");
}

void encode(Encoder& encoder, const VitalsSnapshot::DiskActivity& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("readPerSecond", value.readPerSecond);
    o.field("writtenPerSecond", value.writtenPerSecond);
  });
}

void decode(const Decoder& decoder, VitalsSnapshot::DiskActivity& value) {
  const auto o = decoder.object();
  value.readPerSecond = o.get<double>("readPerSecond");
  value.writtenPerSecond = o.get<double>("writtenPerSecond");
}

void encode(Encoder& encoder, const VitalsSnapshot::Power::Battery& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("cycleCount", value.cycleCount);
    o.field("designCapacity", value.designCapacity);
    o.field("fullChargeCapacity", value.fullChargeCapacity);
    o.field("health", value.health);
    o.field("condition", value.condition);
    o.field("conditionWords", value.conditionWords);
    o.field("watts", value.watts);
    o.field("minutesToEmpty", value.minutesToEmpty);
    o.field("minutesToFull", value.minutesToFull);
    o.field("adapterWatts", value.adapterWatts);
  });
}

void decode(const Decoder& decoder, VitalsSnapshot::Power::Battery& value) {
  const auto o = decoder.object();
  value.cycleCount = o.get<std::optional<std::int64_t>>("cycleCount");
  value.designCapacity = o.get<std::optional<std::int64_t>>("designCapacity");
  value.fullChargeCapacity = o.get<std::optional<std::int64_t>>("fullChargeCapacity");
  value.health = o.get<std::optional<double>>("health");
  value.condition = o.get<VitalsSnapshot::Power::Battery::Condition>("condition");
  value.conditionWords = o.get<std::optional<std::string>>("conditionWords");
  value.watts = o.get<std::optional<double>>("watts");
  value.minutesToEmpty = o.get<std::optional<std::int64_t>>("minutesToEmpty");
  value.minutesToFull = o.get<std::optional<std::int64_t>>("minutesToFull");
  value.adapterWatts = o.get<std::optional<std::int64_t>>("adapterWatts");
}

void encode(Encoder& encoder, const VitalsSnapshot::Power& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("hasBattery", value.hasBattery);
    o.field("charge", value.charge);
    o.field("isCharging", value.isCharging);
    o.field("onAC", value.onAC);
    o.field("battery", value.battery);
  });
}

void decode(const Decoder& decoder, VitalsSnapshot::Power& value) {
  const auto o = decoder.object();
  value.hasBattery = o.get<bool>("hasBattery");
  value.charge = o.get<std::optional<double>>("charge");
  value.isCharging = o.get<std::optional<bool>>("isCharging");
  value.onAC = o.get<bool>("onAC");
  value.battery = o.get<std::optional<VitalsSnapshot::Power::Battery>>("battery");
}

void encode(Encoder& encoder, const VitalsSnapshot::Process& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("pid", value.pid);
    o.field("name", value.name);
    o.field("cpuPercent", value.cpuPercent);
    o.field("memoryBytes", value.memoryBytes);
    o.field("memoryIsResident", value.memoryIsResident);
  });
}

void decode(const Decoder& decoder, VitalsSnapshot::Process& value) {
  const auto o = decoder.object();
  value.pid = o.get<std::int32_t>("pid");
  value.name = o.get<std::string>("name");
  value.cpuPercent = o.get<double>("cpuPercent");
  value.memoryBytes = o.get<std::uint64_t>("memoryBytes");
  value.memoryIsResident = o.get<bool>("memoryIsResident");
}

void encode(Encoder& encoder, const VitalsSnapshot::AppUsage& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("name", value.name);
    o.field("pid", value.pid);
    o.field("isApp", value.isApp);
    o.field("processes", value.processes);
    o.field("cpuPercent", value.cpuPercent);
    o.field("memoryBytes", value.memoryBytes);
    o.field("memoryIsResident", value.memoryIsResident);
    o.field("energyWatts", value.energyWatts);
    o.field("diskReadPerSecond", value.diskReadPerSecond);
    o.field("diskWrittenPerSecond", value.diskWrittenPerSecond);
  });
}

void decode(const Decoder& decoder, VitalsSnapshot::AppUsage& value) {
  const auto o = decoder.object();
  value.name = o.get<std::string>("name");
  value.pid = o.get<std::int32_t>("pid");
  value.isApp = o.get<bool>("isApp");
  value.processes = o.get<std::int64_t>("processes");
  value.cpuPercent = o.get<double>("cpuPercent");
  value.memoryBytes = o.get<std::uint64_t>("memoryBytes");
  value.memoryIsResident = o.get<bool>("memoryIsResident");
  value.energyWatts = o.get<std::optional<double>>("energyWatts");
  value.diskReadPerSecond = o.get<std::optional<double>>("diskReadPerSecond");
  value.diskWrittenPerSecond = o.get<std::optional<double>>("diskWrittenPerSecond");
}

void encode(Encoder& encoder, const VitalsSnapshot::Awake::Holder& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("name", value.name);
    o.field("pid", value.pid);
    o.field("isApp", value.isApp);
    o.field("reasons", value.reasons);
    o.field("keepsDisplayOn", value.keepsDisplayOn);
    o.field("since", value.since);
    o.field("isOstrin", value.isOstrin);
    o.field("through", value.through);
  });
}

void decode(const Decoder& decoder, VitalsSnapshot::Awake::Holder& value) {
  const auto o = decoder.object();
  value.name = o.get<std::string>("name");
  value.pid = o.get<std::int32_t>("pid");
  value.isApp = o.get<bool>("isApp");
  value.reasons = o.get<std::vector<std::string>>("reasons");
  value.keepsDisplayOn = o.get<bool>("keepsDisplayOn");
  value.since = o.get<std::optional<Date>>("since");
  value.isOstrin = o.get<bool>("isOstrin");
  value.through = o.get<std::optional<std::string>>("through");
}

void encode(Encoder& encoder, const VitalsSnapshot::Awake& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("holders", value.holders);
    o.field("sleepMinutes", value.sleepMinutes);
    o.field("displaySleepMinutes", value.displaySleepMinutes);
  });
}

void decode(const Decoder& decoder, VitalsSnapshot::Awake& value) {
  const auto o = decoder.object();
  value.holders = o.get<std::vector<VitalsSnapshot::Awake::Holder>>("holders");
  value.sleepMinutes = o.get<std::optional<std::int64_t>>("sleepMinutes");
  value.displaySleepMinutes = o.get<std::optional<std::int64_t>>("displaySleepMinutes");
}

void encode(Encoder& encoder, const VitalsSnapshot& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("at", value.at);
    o.field("cpu", value.cpu);
    o.field("memory", value.memory);
    o.field("disk", value.disk);
    o.field("power", value.power);
    o.field("thermal", value.thermal);
    o.field("gpu", value.gpu);
    o.field("network", value.network);
    o.field("uptimeSeconds", value.uptimeSeconds);
    o.field("topProcesses", value.topProcesses);
    o.field("heaviestProcesses", value.heaviestProcesses);
    o.field("awake", value.awake);
    o.field("apps", value.apps);
    o.field("diskActivity", value.diskActivity);
  });
}

void decode(const Decoder& decoder, VitalsSnapshot& value) {
  const auto o = decoder.object();
  value.at = o.get<Date>("at");
  value.cpu = o.get<VitalsSnapshot::CPU>("cpu");
  value.memory = o.get<VitalsSnapshot::Memory>("memory");
  value.disk = o.get<VitalsSnapshot::Disk>("disk");
  value.power = o.get<VitalsSnapshot::Power>("power");
  value.thermal = o.get<VitalsSnapshot::Thermal>("thermal");
  value.gpu = o.get<std::optional<double>>("gpu");
  value.network = o.get<VitalsSnapshot::Network>("network");
  value.uptimeSeconds = o.get<double>("uptimeSeconds");
  value.topProcesses = o.get<std::vector<VitalsSnapshot::Process>>("topProcesses");
  value.heaviestProcesses = o.get<std::optional<std::vector<VitalsSnapshot::Process>>>("heaviestProcesses");
  value.awake = o.get<std::optional<VitalsSnapshot::Awake>>("awake");
  value.apps = o.get<std::optional<std::vector<VitalsSnapshot::AppUsage>>>("apps");
  value.diskActivity = o.get<std::optional<VitalsSnapshot::DiskActivity>>("diskActivity");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::VitalsSnapshot::CPU>::operator()(
    const ostrin::VitalsSnapshot::CPU& value) const noexcept {
  return ostrin::hashFields(value.total, value.perCore, value.kinds, value.performanceCores, value.efficiencyCores);
}

std::size_t std::hash<ostrin::VitalsSnapshot::Memory>::operator()(
    const ostrin::VitalsSnapshot::Memory& value) const noexcept {
  return ostrin::hashFields(value.totalBytes, value.usedBytes, value.appBytes, value.wiredBytes, value.compressedBytes,
                            value.swapUsedBytes, value.pressure);
}

std::size_t std::hash<ostrin::VitalsSnapshot::Disk>::operator()(
    const ostrin::VitalsSnapshot::Disk& value) const noexcept {
  return ostrin::hashFields(value.totalBytes, value.availableBytes);
}

std::size_t std::hash<ostrin::VitalsSnapshot::Network>::operator()(
    const ostrin::VitalsSnapshot::Network& value) const noexcept {
  return ostrin::hashFields(value.bytesInPerSecond, value.bytesOutPerSecond);
}

std::size_t std::hash<ostrin::VitalsSnapshot::DiskActivity>::operator()(
    const ostrin::VitalsSnapshot::DiskActivity& value) const noexcept {
  return ostrin::hashFields(value.readPerSecond, value.writtenPerSecond);
}

std::size_t std::hash<ostrin::VitalsSnapshot::Power::Battery>::operator()(
    const ostrin::VitalsSnapshot::Power::Battery& value) const noexcept {
  return ostrin::hashFields(value.cycleCount, value.designCapacity, value.fullChargeCapacity, value.health,
                            value.condition, value.conditionWords, value.watts, value.minutesToEmpty,
                            value.minutesToFull, value.adapterWatts);
}

std::size_t std::hash<ostrin::VitalsSnapshot::Power>::operator()(
    const ostrin::VitalsSnapshot::Power& value) const noexcept {
  return ostrin::hashFields(value.hasBattery, value.charge, value.isCharging, value.onAC, value.battery);
}

std::size_t std::hash<ostrin::VitalsSnapshot::Process>::operator()(
    const ostrin::VitalsSnapshot::Process& value) const noexcept {
  return ostrin::hashFields(value.pid, value.name, value.cpuPercent, value.memoryBytes, value.memoryIsResident);
}

std::size_t std::hash<ostrin::VitalsSnapshot::AppUsage>::operator()(
    const ostrin::VitalsSnapshot::AppUsage& value) const noexcept {
  return ostrin::hashFields(value.name, value.pid, value.isApp, value.processes, value.cpuPercent, value.memoryBytes,
                            value.memoryIsResident, value.energyWatts, value.diskReadPerSecond,
                            value.diskWrittenPerSecond);
}

std::size_t std::hash<ostrin::VitalsSnapshot::Awake::Holder>::operator()(
    const ostrin::VitalsSnapshot::Awake::Holder& value) const noexcept {
  return ostrin::hashFields(value.name, value.pid, value.isApp, value.reasons, value.keepsDisplayOn, value.since,
                            value.isOstrin, value.through);
}

std::size_t std::hash<ostrin::VitalsSnapshot::Awake>::operator()(
    const ostrin::VitalsSnapshot::Awake& value) const noexcept {
  return ostrin::hashFields(value.holders, value.sleepMinutes, value.displaySleepMinutes);
}

std::size_t std::hash<ostrin::VitalsSnapshot>::operator()(const ostrin::VitalsSnapshot& value) const noexcept {
  return ostrin::hashFields(value.at, value.cpu, value.memory, value.disk, value.power, value.thermal, value.gpu,
                            value.network, value.uptimeSeconds, value.topProcesses, value.heaviestProcesses,
                            value.awake, value.apps, value.diskActivity);
}
