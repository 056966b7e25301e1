#include "OstrinSpec/Health/ProcessIdentity.hpp"

#include "OstrinSpec/Coding/Coding.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <vector>

namespace ostrin {
namespace {

struct SignedDigits {
  bool negative = false;
  std::uint64_t magnitude = 0;
};

// An optional "+" or "-" followed by ASCII digits only, with a magnitude that
// fits 64 bits.
std::optional<SignedDigits> readSignedDigits(std::string_view text) {
  SignedDigits out;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    out.negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out.magnitude);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return out;
}

std::optional<std::int32_t> readProcessID(std::string_view text) {
  const auto digits = readSignedDigits(text);
  if (!digits) return std::nullopt;
  constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
  if (digits->negative) {
    if (digits->magnitude > largest + 1) return std::nullopt;
    return static_cast<std::int32_t>(-static_cast<std::int64_t>(digits->magnitude));
  }
  if (digits->magnitude > largest) return std::nullopt;
  return static_cast<std::int32_t>(digits->magnitude);
}

std::optional<std::uint64_t> readStartTime(std::string_view text) {
  const auto digits = readSignedDigits(text);
  // "-0" is zero, which is in range; any other negative number is not.
  if (!digits || (digits->negative && digits->magnitude != 0)) return std::nullopt;
  return digits->magnitude;
}

}  // namespace

std::string processIdentity(std::int32_t pid, std::uint64_t started) {
  return std::to_string(pid) + ":" + std::to_string(started);
}

std::optional<ProcessIdentity> processIdentity(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t colon = std::min(text.find(':', from), text.size());
    if (colon > from) pieces.push_back(text.substr(from, colon - from));
    from = colon + 1;
  }
  if (pieces.size() != 2) return std::nullopt;
  const auto pid = readProcessID(pieces[0]);
  const auto started = readStartTime(pieces[1]);
  if (!pid || !started) return std::nullopt;
  return ProcessIdentity{*pid, *started};
}

namespace {

// Every whole number below this is exact as a double; 2^53 itself is not
// known to be, since 2^53 + 1 reads as it too.
constexpr std::uint64_t startTimeExactLimit = std::uint64_t{1} << 53;

}  // namespace

void encodeStartTime(Encoder& encoder, std::uint64_t started) {
  if (started < startTimeExactLimit) {
    encoder.unsignedInteger(started);
  } else {
    encoder.string(std::to_string(started));
  }
}

std::uint64_t decodeStartTime(const Decoder& decoder) {
  if (const std::string* text = decoder.value().stringValue()) {
    std::uint64_t value = 0;
    const char* end = text->data() + text->size();
    const auto [last, error] = std::from_chars(text->data(), end, value);
    if (text->empty() || error != std::errc() || last != end) {
      decoder.fail("should be a start time written in decimal digits");
    }
    return value;
  }
  const std::uint64_t value = decoder.unsignedInteger();
  if (value >= startTimeExactLimit) {
    decoder.fail("holds a start time too large to read exactly; it should be written as text");
  }
  return value;
}

}  // namespace ostrin
