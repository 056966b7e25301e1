#include "OstrinSpec/Network/PlacesFound.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const PlacesFound& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("query", value.query);
    o.field("area", value.area);
    o.field("places", value.places);
    o.field("map", value.map);
  });
}

void decode(const Decoder& decoder, PlacesFound& value) {
  const auto o = decoder.object();
  value.query = o.get<std::string>("query");
  value.area = o.get<std::optional<std::string>>("area");
  value.places = o.get<std::vector<PlaceResult>>("places");
  value.map = o.get<std::optional<MapPicture>>("map");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::PlacesFound>::operator()(const ostrin::PlacesFound& value) const noexcept {
  return ostrin::hashFields(value.query, value.area, value.places, value.map);
}
