#include "OstrinSpec/Health/LoadApp.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"
#include "OstrinSpec/Health/ProcessIdentity.hpp"

namespace ostrin {

std::string LoadApp::identity() const { return processIdentity(pid, started); }

void encode(Encoder& encoder, const LoadApp& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("name", value.name);
    o.field("pid", value.pid);
    o.encoder().key("started");
    encodeStartTime(o.encoder(), value.started);
    o.field("bundle", value.bundle);
    o.field("bundleIdentifier", value.bundleIdentifier);
    o.field("isFront", value.isFront);
    o.field("unusedMinutes", value.unusedMinutes);
    o.field("memoryBytes", value.memoryBytes);
    o.field("cpuPercent", value.cpuPercent);
    o.field("keepsAwake", value.keepsAwake);
  });
}

void decode(const Decoder& decoder, LoadApp& value) {
  const auto o = decoder.object();
  value.name = o.get<std::string>("name");
  value.pid = o.get<std::int32_t>("pid");
  value.started = decodeStartTime(o.at("started"));
  value.bundle = o.get<std::string>("bundle");
  value.bundleIdentifier = o.get<std::optional<std::string>>("bundleIdentifier");
  value.isFront = o.get<bool>("isFront");
  value.unusedMinutes = o.get<std::optional<double>>("unusedMinutes");
  value.memoryBytes = o.get<std::uint64_t>("memoryBytes");
  value.cpuPercent = o.get<double>("cpuPercent");
  value.keepsAwake = o.get<bool>("keepsAwake");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::LoadApp>::operator()(const ostrin::LoadApp& value) const noexcept {
  return ostrin::hashFields(value.name, value.pid, value.started, value.bundle, value.bundleIdentifier, value.isFront,
                            value.unusedMinutes, value.memoryBytes, value.cpuPercent, value.keepsAwake);
}
