#include "OstrinSpec/Network/SourceLink.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const SourceLink& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("title", value.title);
    o.field("address", value.address);
    o.field("site", value.site);
  });
}

void decode(const Decoder& decoder, SourceLink& value) {
  const auto o = decoder.object();
  value.title = o.get<std::string>("title");
  value.address = o.get<std::string>("address");
  value.site = o.get<std::string>("site");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::SourceLink>::operator()(const ostrin::SourceLink& value) const noexcept {
  return ostrin::hashFields(value.title, value.address, value.site);
}
