#include "OstrinSpec/Personal/RoutineSummary.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const RoutineSummary& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("id", value.id);
    o.field("when", value.when);
    o.field("isArrival", value.isArrival);
    o.field("work", value.work);
    o.field("next", value.next);
    o.field("folder", value.folder);
    o.field("whileClosed", value.whileClosed);
  });
}

void decode(const Decoder& decoder, RoutineSummary& value) {
  const auto o = decoder.object();
  value.id = o.get<UUID>("id");
  value.when = o.get<std::string>("when");
  value.isArrival = o.get<bool>("isArrival");
  value.work = o.get<std::string>("work");
  value.next = o.get<std::optional<Date>>("next");
  value.folder = o.get<std::optional<std::string>>("folder");
  value.whileClosed = o.get<bool>("whileClosed");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::RoutineSummary>::operator()(const ostrin::RoutineSummary& value) const noexcept {
  return ostrin::hashFields(value.id, value.when, value.isArrival, value.work, value.next, value.folder,
                            value.whileClosed);
}
