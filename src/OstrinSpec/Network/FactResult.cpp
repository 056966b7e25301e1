#include "OstrinSpec/Network/FactResult.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const FactResult& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("title", value.title);
    o.field("description", value.description);
    o.field("summary", value.summary);
    o.field("url", value.url);
    o.field("source", value.source);
    o.field("image", value.image);
  });
}

void decode(const Decoder& decoder, FactResult& value) {
  const auto o = decoder.object();
  value.title = o.get<std::string>("title");
  value.description = o.get<std::string>("description");
  value.summary = o.get<std::string>("summary");
  value.url = o.get<std::string>("url");
  value.source = o.get<std::string>("source");
  value.image = o.get<std::optional<WebImage>>("image");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::FactResult>::operator()(const ostrin::FactResult& value) const noexcept {
  return ostrin::hashFields(value.title, value.description, value.summary, value.url, value.source, value.image);
}
