#pragma once
// A picture fetched from the network for a place or an encyclopedia answer,
// with its size and the credit shown under it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ostrin {

struct WebImage {
  // The picture's encoded bytes.
  std::vector<std::uint8_t> data;
  // The size in pixels.
  std::int64_t width = 0;
  std::int64_t height = 0;
  // Where the picture came from, shown as its credit.
  std::string source;

  bool operator==(const WebImage&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const WebImage& value);
void decode(const Decoder& decoder, WebImage& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::WebImage> {
  std::size_t operator()(const ostrin::WebImage& value) const noexcept;
};
