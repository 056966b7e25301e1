#include "OstrinTools/Load/QuitOutcome.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/CodingError.hpp"

namespace ostrin::tools {
namespace {

void encodeScoreReading(Encoder& encoder, const HealthScore::Reading& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("performance", value.performance);
    o.field("whole", value.whole);
    o.field("hasCoreKinds", value.hasCoreKinds);
    o.field("pressure", value.pressure);
    o.field("memoryUsed", value.memoryUsed);
    o.field("memoryTotal", value.memoryTotal);
    o.field("swapUsed", value.swapUsed);
    o.field("thermal", value.thermal);
    o.field("diskAvailable", value.diskAvailable);
    o.field("diskTotal", value.diskTotal);
    o.field("batteryHealth", value.batteryHealth);
  });
}

HealthScore::Reading decodeScoreReading(const Decoder& decoder) {
  const auto o = decoder.object();
  HealthScore::Reading value;
  value.performance = o.get<double>("performance");
  value.whole = o.get<std::optional<double>>("whole");
  value.hasCoreKinds = o.get<bool>("hasCoreKinds");
  value.pressure = o.get<VitalsSnapshot::Pressure>("pressure");
  value.memoryUsed = o.get<std::uint64_t>("memoryUsed");
  value.memoryTotal = o.get<std::uint64_t>("memoryTotal");
  value.swapUsed = o.get<std::uint64_t>("swapUsed");
  value.thermal = o.get<VitalsSnapshot::Thermal>("thermal");
  value.diskAvailable = o.get<std::optional<std::uint64_t>>("diskAvailable");
  value.diskTotal = o.get<std::optional<std::uint64_t>>("diskTotal");
  value.batteryHealth = o.get<std::optional<double>>("batteryHealth");
  return value;
}

}  // namespace

void encode(Encoder& encoder, const QuitOutcome& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("before", value.before);
    o.field("quit", value.quit);
    o.field("stillOpen", value.stillOpen);
    if (value.health) {
      o.encoder().key("health");
      encodeScoreReading(o.encoder(), *value.health);
    }
  });
}

void decode(const Decoder& decoder, QuitOutcome& value) {
  const auto o = decoder.object();
  value.before = o.get<LoadBalanced::Figures>("before");
  value.quit = o.get<std::vector<LoadBalanced::Closed>>("quit");
  value.stillOpen = o.get<std::vector<LoadBalanced::Closed>>("stillOpen");
  value.health.reset();
  if (o.has("health") && !o.at("health").isNull()) value.health = decodeScoreReading(o.at("health"));
}

JSONValue QuitOutcome::jsonValue() const {
  return encodedValue(*this);
}

std::optional<QuitOutcome> QuitOutcome::earlier(const std::vector<EarlierResult>& results) {
  const auto found = EarlierResult::recordsOfKind(recordKind, results);
  if (found.empty() || found.back().first.items.empty()) return std::nullopt;
  try {
    return decoded<QuitOutcome>(found.back().first.items.front());
  } catch (const CodingError&) {
    return std::nullopt;
  }
}

}  // namespace ostrin::tools
