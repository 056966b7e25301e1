#include "OstrinSpec/Network/WebResult.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const WebResult& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("title", value.title);
    o.field("url", value.url);
    o.field("snippet", value.snippet);
  });
}

void decode(const Decoder& decoder, WebResult& value) {
  const auto o = decoder.object();
  value.title = o.get<std::string>("title");
  value.url = o.get<std::string>("url");
  value.snippet = o.get<std::string>("snippet");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::WebResult>::operator()(const ostrin::WebResult& value) const noexcept {
  return ostrin::hashFields(value.title, value.url, value.snippet);
}
