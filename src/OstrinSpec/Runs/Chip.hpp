#pragma once
// One label and value shown as a chip beside a reply, such as what a request
// was read to mean. Travels in engine events and compiled requests.

#include <cstddef>
#include <functional>
#include <string>

namespace ostrin {

struct Chip {
  std::string label;
  std::string value;

  bool operator==(const Chip&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const Chip& value);
void decode(const Decoder& decoder, Chip& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::Chip> {
  std::size_t operator()(const ostrin::Chip& value) const noexcept;
};
