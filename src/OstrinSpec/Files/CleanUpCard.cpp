#include "OstrinSpec/Files/CleanUpCard.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const CleanUpCard& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("list", value.list);
    o.field("count", value.count);
    o.field("bytes", value.bytes);
    o.field("samples", value.samples);
    o.field("detail", value.detail);
    o.field("isPartial", value.isPartial);
  });
}

void decode(const Decoder& decoder, CleanUpCard& value) {
  const auto o = decoder.object();
  value.list = o.get<SmartList>("list");
  value.count = o.get<std::int64_t>("count");
  value.bytes = o.get<std::uint64_t>("bytes");
  value.samples = o.get<std::vector<FileItem>>("samples");
  value.detail = o.get<std::string>("detail");
  value.isPartial = o.getOr<bool>("isPartial", false);
}

}  // namespace ostrin

std::size_t std::hash<ostrin::CleanUpCard>::operator()(const ostrin::CleanUpCard& value) const noexcept {
  return ostrin::hashFields(value.list, value.count, value.bytes, value.samples, value.detail, value.isPartial);
}
