#include "OstrinSpec/Runs/PlanStep.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const PlanStep& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("index", value.index);
    o.field("tool", value.tool);
    o.field("domain", value.domain);
    o.field("sentence", value.sentence);
    o.field("tier", value.tier);
  });
}

void decode(const Decoder& decoder, PlanStep& value) {
  const auto o = decoder.object();
  value.index = o.get<std::int64_t>("index");
  value.tool = o.get<std::string>("tool");
  value.domain = o.get<std::string>("domain");
  value.sentence = o.get<std::string>("sentence");
  value.tier = o.get<RiskTier>("tier");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::PlanStep>::operator()(const ostrin::PlanStep& value) const noexcept {
  return ostrin::hashFields(value.index, value.tool, value.domain, value.sentence, value.tier);
}
