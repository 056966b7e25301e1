#pragma once
// A process id alone names a process only until the id is reused, so a process
// that must be found again later (one the load tools moved, a row of the
// activity page) is named by its id and start time together, written as one
// short text: process 42 started at 700 is "42:700".

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ostrin {

struct ProcessIdentity {
  std::int32_t pid = 0;
  std::uint64_t started = 0;

  bool operator==(const ProcessIdentity&) const = default;
};

// The signed decimal id, ":", and the unsigned decimal start time.
std::string processIdentity(std::int32_t pid, std::uint64_t started);
// The id and start time a text names, or none unless the text holds exactly
// two non-empty pieces between colons, each an optional sign and digits whose
// value fits its type ("42::700" names process 42 started at 700).
std::optional<ProcessIdentity> processIdentity(std::string_view text);

class Encoder;
class Decoder;
// A start time in JSON: an integer while a double holds it exactly (below
// 2^53) and decimal text beyond, so that no start time is read back changed.
void encodeStartTime(Encoder& encoder, std::uint64_t started);
std::uint64_t decodeStartTime(const Decoder& decoder);

}  // namespace ostrin
