#pragma once
// Reading a word as a whole number the way the request readers count: an
// optional sign and decimal digits, within a signed 64-bit integer.

#include <cstdint>
#include <optional>
#include <string_view>

namespace ostrin::engine {

// The number the text writes; none for anything else, an empty text and a
// number beyond the range of a signed 64-bit integer.
std::optional<std::int64_t> wholeNumber(std::string_view text);

}  // namespace ostrin::engine
