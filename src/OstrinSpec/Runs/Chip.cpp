#include "OstrinSpec/Runs/Chip.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const Chip& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("label", value.label);
    o.field("value", value.value);
  });
}

void decode(const Decoder& decoder, Chip& value) {
  const auto o = decoder.object();
  value.label = o.get<std::string>("label");
  value.value = o.get<std::string>("value");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::Chip>::operator()(const ostrin::Chip& value) const noexcept {
  return ostrin::hashFields(value.label, value.value);
}
