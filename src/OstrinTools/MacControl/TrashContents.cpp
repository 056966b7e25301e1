#include "OstrinTools/MacControl/TrashContents.hpp"

#include "OstrinSpec/Coding/Coding.hpp"

namespace ostrin::tools {

void encode(Encoder& encoder, const TrashContents& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("items", value.items);
    o.field("bytes", value.bytes);
  });
}

void decode(const Decoder& decoder, TrashContents& value) {
  const auto o = decoder.object();
  value.items = o.get<std::int64_t>("items");
  value.bytes = o.get<std::optional<std::int64_t>>("bytes");
}

}  // namespace ostrin::tools
