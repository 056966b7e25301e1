#include "OstrinSpec/Model/ModelUsage.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const ModelUsage& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("inputTokens", value.inputTokens);
    o.field("outputTokens", value.outputTokens);
  });
}

void decode(const Decoder& decoder, ModelUsage& value) {
  const auto o = decoder.object();
  value.inputTokens = o.get<std::int64_t>("inputTokens");
  value.outputTokens = o.get<std::int64_t>("outputTokens");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::ModelUsage>::operator()(const ostrin::ModelUsage& value) const noexcept {
  return ostrin::hashFields(value.inputTokens, value.outputTokens);
}
