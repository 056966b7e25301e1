#include "OstrinSpec/Health/LoadProcess.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"
#include "OstrinSpec/Health/ProcessIdentity.hpp"

namespace ostrin {

LoadProcess LoadProcess::make(std::int32_t pid, std::uint64_t started, std::string name, std::string command,
                              std::string path, std::optional<std::string> app, bool isMine, double cpuPercent,
                              std::uint64_t memoryBytes, std::optional<double> energyWatts, bool isBackground) {
  LoadProcess process;
  process.pid = pid;
  process.started = started;
  process.name = std::move(name);
  process.command = std::move(command);
  process.path = std::move(path);
  process.app = std::move(app);
  process.isMine = isMine;
  process.cpuPercent = cpuPercent;
  process.memoryBytes = memoryBytes;
  process.energyWatts = energyWatts;
  process.isBackground = isBackground;
  return process;
}

LoadProcess LoadProcess::withoutParent() const {
  LoadProcess copy = *this;
  copy.parent.reset();
  return copy;
}

std::string LoadProcess::identity() const {
  return processIdentity(pid, started);
}

std::optional<double> LoadProcess::lifetimeCPUPercent() const {
  if (!cpuSeconds || !age || !(*age > 0)) return std::nullopt;
  return *cpuSeconds / *age * 100;
}

void encode(Encoder& encoder, const LoadProcess& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("pid", value.pid);
    o.encoder().key("started");
    encodeStartTime(o.encoder(), value.started);
    o.field("name", value.name);
    o.field("command", value.command);
    o.field("path", value.path);
    o.field("app", value.app);
    o.field("isMine", value.isMine);
    o.field("cpuPercent", value.cpuPercent);
    o.field("memoryBytes", value.memoryBytes);
    o.field("energyWatts", value.energyWatts);
    o.field("isBackground", value.isBackground);
    o.field("parent", value.parent);
    o.field("isLaunchdJob", value.isLaunchdJob);
    o.field("cpuSeconds", value.cpuSeconds);
    o.field("age", value.age);
  });
}

void decode(const Decoder& decoder, LoadProcess& value) {
  const auto o = decoder.object();
  value.pid = o.get<std::int32_t>("pid");
  value.started = decodeStartTime(o.at("started"));
  value.name = o.get<std::string>("name");
  value.command = o.get<std::string>("command");
  value.path = o.get<std::string>("path");
  value.app = o.get<std::optional<std::string>>("app");
  value.isMine = o.get<bool>("isMine");
  value.cpuPercent = o.get<double>("cpuPercent");
  value.memoryBytes = o.get<std::uint64_t>("memoryBytes");
  value.energyWatts = o.get<std::optional<double>>("energyWatts");
  value.isBackground = o.get<bool>("isBackground");
  value.parent = o.get<std::optional<std::int32_t>>("parent");
  value.isLaunchdJob = o.get<std::optional<bool>>("isLaunchdJob");
  value.cpuSeconds = o.get<std::optional<double>>("cpuSeconds");
  value.age = o.get<std::optional<double>>("age");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::LoadProcess>::operator()(const ostrin::LoadProcess& value) const noexcept {
  return ostrin::hashFields(value.pid, value.started, value.name, value.command, value.path, value.app, value.isMine,
                            value.cpuPercent, value.memoryBytes, value.energyWatts, value.isBackground, value.parent,
                            value.isLaunchdJob, value.cpuSeconds, value.age);
}
