#include "OstrinSpec/Runs/Records.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const Records& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("kind", value.kind);
    o.field("items", value.items);
  });
}

void decode(const Decoder& decoder, Records& value) {
  const auto o = decoder.object();
  value.kind = o.get<std::string>("kind");
  value.items = o.get<std::vector<JSONValue>>("items");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::Records>::operator()(const ostrin::Records& value) const noexcept {
  return ostrin::hashFields(value.kind, value.items);
}
