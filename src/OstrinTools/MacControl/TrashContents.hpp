#pragma once
// What the Trash holds: how many items at its top level and, when they could
// be added up, how many bytes they take.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace ostrin {
class Encoder;
class Decoder;
}  // namespace ostrin

namespace ostrin::tools {

struct TrashContents {
  std::int64_t items = 0;
  // Absent when no byte count was obtained.
  std::optional<std::int64_t> bytes;

  bool operator==(const TrashContents&) const = default;
};

// {"items": 3, "bytes": 48300000}; "bytes" is left out when absent.
void encode(Encoder& encoder, const TrashContents& value);
void decode(const Decoder& decoder, TrashContents& value);

}  // namespace ostrin::tools
