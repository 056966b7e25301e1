#pragma once
// One source listed under an answer: its title, its web address and the
// site's display name.

#include <cstddef>
#include <functional>
#include <string>

namespace ostrin {

struct SourceLink {
  std::string title;
  std::string address;
  // Made from the address by whoever builds the link.
  std::string site;

  bool operator==(const SourceLink&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const SourceLink& value);
void decode(const Decoder& decoder, SourceLink& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::SourceLink> {
  std::size_t operator()(const ostrin::SourceLink& value) const noexcept;
};
