#include "OstrinSpec/Personal/DateInterval.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const DateInterval& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("start", value.start);
    o.field("duration", std::chrono::duration<double>(value.end - value.start).count());
  });
}

void decode(const Decoder& decoder, DateInterval& value) {
  const auto o = decoder.object();
  value.start = o.get<Date>("start");
  const Decoder length = o.at("duration");
  const double seconds = length.number();
  // The clock counts nanoseconds in 64 bits; a length it cannot hold is no stretch of a calendar.
  if (!(seconds >= 0) || seconds > 9.2e9) length.fail("should be a length in seconds from 0");
  // Rounded, not truncated, so that a length written from whole nanoseconds reads back equal.
  const auto span = std::chrono::round<Date::duration>(std::chrono::duration<double>(seconds));
  if (value.start.time_since_epoch().count() > 0 && span > Date::max() - value.start) {
    length.fail("should end at a date the clock can hold");
  }
  value.end = value.start + span;
}

}  // namespace ostrin

std::size_t std::hash<ostrin::DateInterval>::operator()(const ostrin::DateInterval& value) const noexcept {
  return ostrin::hashFields(value.start, value.end);
}
