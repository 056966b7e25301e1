#pragma once
// A map of the places found, drawn once for the light and once for the dark
// appearance, with where each place sits on it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace ostrin {

struct MapPicture {
  // Where one place sits, as fractions 0 to 1 of the picture's width (from
  // the left edge) and height.
  struct Pin {
    double x = 0;
    double y = 0;

    bool operator==(const Pin&) const = default;
  };

  // The encoded pictures.
  std::vector<std::uint8_t> light;
  std::vector<std::uint8_t> dark;
  double width = 0;
  double height = 0;
  // One pin per place, in the order of the places.
  std::vector<Pin> pins;

  bool operator==(const MapPicture&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const MapPicture::Pin& value);
void decode(const Decoder& decoder, MapPicture::Pin& value);
void encode(Encoder& encoder, const MapPicture& value);
void decode(const Decoder& decoder, MapPicture& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::MapPicture::Pin> {
  std::size_t operator()(const ostrin::MapPicture::Pin& value) const noexcept;
};
template <>
struct std::hash<ostrin::MapPicture> {
  std::size_t operator()(const ostrin::MapPicture& value) const noexcept;
};
