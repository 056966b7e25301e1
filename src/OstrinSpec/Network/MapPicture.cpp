#include "OstrinSpec/Network/MapPicture.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const MapPicture::Pin& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("x", value.x);
    o.field("y", value.y);
  });
}

void decode(const Decoder& decoder, MapPicture::Pin& value) {
  const auto o = decoder.object();
  value.x = o.get<double>("x");
  value.y = o.get<double>("y");
}

void encode(Encoder& encoder, const MapPicture& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("light", value.light);
    o.field("dark", value.dark);
    o.field("width", value.width);
    o.field("height", value.height);
    o.field("pins", value.pins);
  });
}

void decode(const Decoder& decoder, MapPicture& value) {
  const auto o = decoder.object();
  value.light = o.get<std::vector<std::uint8_t>>("light");
  value.dark = o.get<std::vector<std::uint8_t>>("dark");
  value.width = o.get<double>("width");
  value.height = o.get<double>("height");
  value.pins = o.get<std::vector<MapPicture::Pin>>("pins");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::MapPicture::Pin>::operator()(const ostrin::MapPicture::Pin& value) const noexcept {
  return ostrin::hashFields(value.x, value.y);
}

std::size_t std::hash<ostrin::MapPicture>::operator()(const ostrin::MapPicture& value) const noexcept {
  return ostrin::hashFields(value.light, value.dark, value.width, value.height, value.pins);
}
