#include "OstrinSpec/Runs/Presence.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const Presence& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("isScreenLocked", value.isScreenLocked);
    o.field("idleSeconds", value.idleSeconds);
  });
}

void decode(const Decoder& decoder, Presence& value) {
  const auto o = decoder.object();
  value.isScreenLocked = o.get<bool>("isScreenLocked");
  value.idleSeconds = o.get<double>("idleSeconds");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::Presence>::operator()(const ostrin::Presence& value) const noexcept {
  return ostrin::hashFields(value.isScreenLocked, value.idleSeconds);
}
