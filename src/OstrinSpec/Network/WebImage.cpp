#include "OstrinSpec/Network/WebImage.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const WebImage& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("data", value.data);
    o.field("width", value.width);
    o.field("height", value.height);
    o.field("source", value.source);
  });
}

void decode(const Decoder& decoder, WebImage& value) {
  const auto o = decoder.object();
  value.data = o.get<std::vector<std::uint8_t>>("data");
  value.width = o.get<std::int64_t>("width");
  value.height = o.get<std::int64_t>("height");
  value.source = o.get<std::string>("source");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::WebImage>::operator()(const ostrin::WebImage& value) const noexcept {
  return ostrin::hashFields(value.data, value.width, value.height, value.source);
}
