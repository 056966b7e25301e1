#include "OstrinSpec/Health/MacReading.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const MacReading& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("now", value.now);
    o.field("history", value.history);
  });
}

void decode(const Decoder& decoder, MacReading& value) {
  const auto o = decoder.object();
  value.now = o.get<VitalsSnapshot>("now");
  value.history = o.get<std::vector<VitalsSample>>("history");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::MacReading>::operator()(const ostrin::MacReading& value) const noexcept {
  return ostrin::hashFields(value.now, value.history);
}
