#include "OstrinSpec/Network/PlaceResult.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const PlaceResult& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("name", value.name);
    o.field("address", value.address);
    o.field("category", value.category);
    o.field("phone", value.phone);
    o.field("website", value.website);
    o.field("latitude", value.latitude);
    o.field("longitude", value.longitude);
    o.field("symbol", value.symbol);
    o.field("metres", value.metres);
    o.field("photo", value.photo);
  });
}

void decode(const Decoder& decoder, PlaceResult& value) {
  const auto o = decoder.object();
  value.name = o.get<std::string>("name");
  value.address = o.get<std::string>("address");
  value.category = o.get<std::optional<std::string>>("category");
  value.phone = o.get<std::optional<std::string>>("phone");
  value.website = o.get<std::optional<std::string>>("website");
  value.latitude = o.get<double>("latitude");
  value.longitude = o.get<double>("longitude");
  value.symbol = o.get<std::optional<std::string>>("symbol");
  value.metres = o.get<std::optional<double>>("metres");
  value.photo = o.get<std::optional<WebImage>>("photo");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::PlaceResult>::operator()(const ostrin::PlaceResult& value) const noexcept {
  return ostrin::hashFields(value.name, value.address, value.category, value.phone, value.website, value.latitude,
                            value.longitude, value.symbol, value.metres, value.photo);
}
