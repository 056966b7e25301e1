#include "OstrinSpec/Network/PageText.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const PageText& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("url", value.url);
    o.field("title", value.title);
    o.field("text", value.text);
  });
}

void decode(const Decoder& decoder, PageText& value) {
  const auto o = decoder.object();
  value.url = o.get<std::string>("url");
  value.title = o.get<std::string>("title");
  value.text = o.get<std::string>("text");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::PageText>::operator()(const ostrin::PageText& value) const noexcept {
  return ostrin::hashFields(value.url, value.title, value.text);
}
