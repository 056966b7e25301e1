#include "OstrinSpec/Images/ImagesMade.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const ImagesMade& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("words", value.words);
    o.field("style", value.style);
    o.field("files", value.files);
    o.field("picture", value.picture);
    o.field("fromSheet", value.fromSheet);
  });
}

void decode(const Decoder& decoder, ImagesMade& value) {
  const auto o = decoder.object();
  value.words = o.get<std::string>("words");
  value.style = o.get<ImageStyle>("style");
  value.files = o.get<std::vector<std::string>>("files");
  value.picture = o.get<std::optional<std::string>>("picture");
  value.fromSheet = o.getOr<bool>("fromSheet", false);
}

}  // namespace ostrin

std::size_t std::hash<ostrin::ImagesMade>::operator()(const ostrin::ImagesMade& value) const noexcept {
  return ostrin::hashFields(value.words, value.style, value.files, value.picture, value.fromSheet);
}
