#include "OstrinSpec/Health/LoadBalanced.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const LoadBalanced::Figures& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("performance", value.performance);
    o.field("processor", value.processor);
    o.field("memoryUsed", value.memoryUsed);
    o.field("memoryTotal", value.memoryTotal);
    o.field("pressure", value.pressure);
  });
}

void decode(const Decoder& decoder, LoadBalanced::Figures& value) {
  const auto o = decoder.object();
  value.performance = o.get<std::optional<double>>("performance");
  value.processor = o.get<double>("processor");
  value.memoryUsed = o.get<std::uint64_t>("memoryUsed");
  value.memoryTotal = o.get<std::uint64_t>("memoryTotal");
  value.pressure = o.get<VitalsSnapshot::Pressure>("pressure");
}

void encode(Encoder& encoder, const LoadBalanced::Moved& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("name", value.name);
    o.field("processes", value.processes);
    o.field("cpuPercent", value.cpuPercent);
    o.field("app", value.app);
    o.field("path", value.path);
  });
}

void decode(const Decoder& decoder, LoadBalanced::Moved& value) {
  const auto o = decoder.object();
  value.name = o.get<std::string>("name");
  value.processes = o.get<std::int64_t>("processes");
  value.cpuPercent = o.get<double>("cpuPercent");
  value.app = o.get<std::optional<std::string>>("app");
  value.path = o.get<std::string>("path");
}

void encode(Encoder& encoder, const LoadBalanced::Closed& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("name", value.name);
    o.field("bundle", value.bundle);
    o.field("memoryBytes", value.memoryBytes);
    o.field("unusedMinutes", value.unusedMinutes);
  });
}

void decode(const Decoder& decoder, LoadBalanced::Closed& value) {
  const auto o = decoder.object();
  value.name = o.get<std::string>("name");
  value.bundle = o.get<std::string>("bundle");
  value.memoryBytes = o.get<std::uint64_t>("memoryBytes");
  value.unusedMinutes = o.get<std::optional<double>>("unusedMinutes");
}

void encode(Encoder& encoder, const LoadBalanced::Scores& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("before", value.before);
    o.field("after", value.after);
  });
}

void decode(const Decoder& decoder, LoadBalanced::Scores& value) {
  const auto o = decoder.object();
  value.before = o.get<std::int64_t>("before");
  value.after = o.get<std::int64_t>("after");
}

void encode(Encoder& encoder, const LoadBalanced& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("before", value.before);
    o.field("after", value.after);
    o.field("moved", value.moved);
    o.field("quit", value.quit);
    o.field("stillOpen", value.stillOpen);
    o.field("putBack", value.putBack);
    o.field("score", value.score);
  });
}

void decode(const Decoder& decoder, LoadBalanced& value) {
  const auto o = decoder.object();
  value.before = o.get<LoadBalanced::Figures>("before");
  value.after = o.get<LoadBalanced::Figures>("after");
  value.moved = o.get<std::vector<LoadBalanced::Moved>>("moved");
  value.quit = o.get<std::vector<LoadBalanced::Closed>>("quit");
  value.stillOpen = o.get<std::vector<LoadBalanced::Closed>>("stillOpen");
  value.putBack = o.get<bool>("putBack");
  value.score = o.get<std::optional<LoadBalanced::Scores>>("score");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::LoadBalanced::Figures>::operator()(
    const ostrin::LoadBalanced::Figures& value) const noexcept {
  return ostrin::hashFields(value.performance, value.processor, value.memoryUsed, value.memoryTotal, value.pressure);
}

std::size_t std::hash<ostrin::LoadBalanced::Moved>::operator()(
    const ostrin::LoadBalanced::Moved& value) const noexcept {
  return ostrin::hashFields(value.name, value.processes, value.cpuPercent, value.app, value.path);
}

std::size_t std::hash<ostrin::LoadBalanced::Closed>::operator()(
    const ostrin::LoadBalanced::Closed& value) const noexcept {
  return ostrin::hashFields(value.name, value.bundle, value.memoryBytes, value.unusedMinutes);
}

std::size_t std::hash<ostrin::LoadBalanced::Scores>::operator()(
    const ostrin::LoadBalanced::Scores& value) const noexcept {
  return ostrin::hashFields(value.before, value.after);
}

std::size_t std::hash<ostrin::LoadBalanced>::operator()(const ostrin::LoadBalanced& value) const noexcept {
  return ostrin::hashFields(value.before, value.after, value.moved, value.quit, value.stillOpen, value.putBack,
                            value.score);
}
