#include "OstrinSpec/Health/ActivityProviding.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

ActivityProviding::~ActivityProviding() = default;

void encode(Encoder& encoder, const ActivitySample& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("rows", value.rows);
    o.field("totals", value.totals);
    o.field("agents", value.agents);
  });
}

void decode(const Decoder& decoder, ActivitySample& value) {
  const auto o = decoder.object();
  value.rows = o.get<std::vector<ProcessRow>>("rows");
  value.totals = o.get<ActivityTotals>("totals");
  value.agents = o.get<std::optional<AgentsReading>>("agents");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::ActivitySample>::operator()(const ostrin::ActivitySample& value) const noexcept {
  return ostrin::hashFields(value.rows, value.totals, value.agents);
}
