#include "OstrinSpec/Runs/AttachedText.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

std::string AttachedText::origin() const {
  return "the text selected in " + source.value_or("another app");
}

std::string AttachedText::limitedText() const {
  const CharacterText trimmed{std::string(trimmingSpacesAndLineBreaks(text))};
  return std::string(trimmed.prefix(limit));
}

void encode(Encoder& encoder, const AttachedText& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("text", value.text);
    o.field("source", value.source);
  });
}

void decode(const Decoder& decoder, AttachedText& value) {
  const auto o = decoder.object();
  value.text = o.get<std::string>("text");
  value.source = o.get<std::optional<std::string>>("source");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::AttachedText>::operator()(const ostrin::AttachedText& value) const noexcept {
  return ostrin::hashFields(value.text, value.source);
}
