#include "OstrinTools/MacControl/AwakeRequest.hpp"

#include "OstrinSpec/Coding/Coding.hpp"

namespace ostrin::tools {

void encode(Encoder& encoder, const AwakeRequest& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("minutes", value.minutes);
    o.field("display", value.display);
    o.field("download", value.download);
  });
}

void decode(const Decoder& decoder, AwakeRequest& value) {
  const auto o = decoder.object();
  value.minutes = o.get<std::optional<double>>("minutes");
  value.display = o.get<bool>("display");
  value.download = o.get<std::optional<std::string>>("download");
}

}  // namespace ostrin::tools
