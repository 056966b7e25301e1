#include "OstrinSpec/Health/AwakeState.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const AwakeState& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("since", value.since);
    o.field("until", value.until);
    o.field("display", value.display);
    o.field("download", value.download);
  });
}

void decode(const Decoder& decoder, AwakeState& value) {
  const auto o = decoder.object();
  value.since = o.get<Date>("since");
  value.until = o.get<std::optional<Date>>("until");
  value.display = o.get<bool>("display");
  value.download = o.get<std::optional<std::string>>("download");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::AwakeState>::operator()(const ostrin::AwakeState& value) const noexcept {
  return ostrin::hashFields(value.since, value.until, value.display, value.download);
}
