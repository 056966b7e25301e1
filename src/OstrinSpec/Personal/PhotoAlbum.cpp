#include "OstrinSpec/Personal/PhotoAlbum.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const PhotoAlbum& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("id", value.id);
    o.field("title", value.title);
    o.field("assets", value.assets);
  });
}

void decode(const Decoder& decoder, PhotoAlbum& value) {
  const auto o = decoder.object();
  value.id = o.get<std::string>("id");
  value.title = o.get<std::string>("title");
  value.assets = o.get<std::vector<std::string>>("assets");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::PhotoAlbum>::operator()(const ostrin::PhotoAlbum& value) const noexcept {
  return ostrin::hashFields(value.id, value.title, value.assets);
}
