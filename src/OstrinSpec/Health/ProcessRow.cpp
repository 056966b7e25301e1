#include "OstrinSpec/Health/ProcessRow.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

std::string_view title(ProcessKind kind) {
  switch (kind) {
    case ProcessKind::app: return "App";
    case ProcessKind::background: return "Background";
    case ProcessKind::system: return "macOS";
  }
  return "";
}

std::string_view ProcessRow::kindTitle() const { return agent ? "AI agent" : title(kind); }

void encode(Encoder& encoder, const ProcessRow& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("pid", value.pid);
    o.field("parent", value.parent);
    o.field("name", value.name);
    o.field("app", value.app);
    o.field("path", value.path);
    o.field("bundleID", value.bundleID);
    o.field("user", value.user);
    o.field("isOwn", value.isOwn);
    o.field("kind", value.kind);
    o.field("agent", value.agent);
    o.field("cpuPercent", value.cpuPercent);
    o.field("cpuSeconds", value.cpuSeconds);
    o.field("threads", value.threads);
    o.field("idleWakeups", value.idleWakeups);
    o.field("memory", value.memory);
    o.field("realMemory", value.realMemory);
    o.field("watts", value.watts);
    o.field("energyImpact", value.energyImpact);
    o.field("preventsSleep", value.preventsSleep);
    o.field("diskReadPerSecond", value.diskReadPerSecond);
    o.field("diskWrittenPerSecond", value.diskWrittenPerSecond);
    o.field("diskReadTotal", value.diskReadTotal);
    o.field("diskWrittenTotal", value.diskWrittenTotal);
    o.field("networkInPerSecond", value.networkInPerSecond);
    o.field("networkOutPerSecond", value.networkOutPerSecond);
    o.field("networkInTotal", value.networkInTotal);
    o.field("networkOutTotal", value.networkOutTotal);
    o.field("started", value.started);
  });
}

void decode(const Decoder& decoder, ProcessRow& value) {
  const auto o = decoder.object();
  value.pid = o.get<std::int32_t>("pid");
  value.parent = o.get<std::optional<std::int32_t>>("parent");
  value.name = o.get<std::string>("name");
  value.app = o.get<std::optional<std::string>>("app");
  value.path = o.get<std::optional<std::string>>("path");
  value.bundleID = o.get<std::optional<std::string>>("bundleID");
  value.user = o.get<std::string>("user");
  value.isOwn = o.get<bool>("isOwn");
  value.kind = o.get<ProcessKind>("kind");
  value.agent = o.get<std::optional<std::string>>("agent");
  value.cpuPercent = o.get<double>("cpuPercent");
  value.cpuSeconds = o.get<std::optional<double>>("cpuSeconds");
  value.threads = o.get<std::optional<std::int64_t>>("threads");
  value.idleWakeups = o.get<std::optional<double>>("idleWakeups");
  value.memory = o.get<std::optional<std::uint64_t>>("memory");
  value.realMemory = o.get<std::optional<std::uint64_t>>("realMemory");
  value.watts = o.get<std::optional<double>>("watts");
  value.energyImpact = o.get<std::optional<double>>("energyImpact");
  value.preventsSleep = o.get<bool>("preventsSleep");
  value.diskReadPerSecond = o.get<std::optional<double>>("diskReadPerSecond");
  value.diskWrittenPerSecond = o.get<std::optional<double>>("diskWrittenPerSecond");
  value.diskReadTotal = o.get<std::optional<std::uint64_t>>("diskReadTotal");
  value.diskWrittenTotal = o.get<std::optional<std::uint64_t>>("diskWrittenTotal");
  value.networkInPerSecond = o.get<std::optional<double>>("networkInPerSecond");
  value.networkOutPerSecond = o.get<std::optional<double>>("networkOutPerSecond");
  value.networkInTotal = o.get<std::optional<std::uint64_t>>("networkInTotal");
  value.networkOutTotal = o.get<std::optional<std::uint64_t>>("networkOutTotal");
  value.started = o.get<std::optional<Date>>("started");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::ProcessRow>::operator()(const ostrin::ProcessRow& value) const noexcept {
  std::size_t seed = ostrin::hashFields(value.pid, value.parent, value.name, value.app, value.path, value.bundleID,
                                        value.user, value.isOwn, ostrin::toString(value.kind), value.agent,
                                        value.cpuPercent, value.cpuSeconds, value.threads, value.idleWakeups);
  ostrin::hashCombine(seed, ostrin::hashFields(value.memory, value.realMemory, value.watts, value.energyImpact,
                                               value.preventsSleep, value.diskReadPerSecond,
                                               value.diskWrittenPerSecond, value.diskReadTotal,
                                               value.diskWrittenTotal, value.networkInPerSecond,
                                               value.networkOutPerSecond, value.networkInTotal,
                                               value.networkOutTotal, value.started));
  return seed;
}
