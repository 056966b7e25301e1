#pragma once
// The card of images made: the words and style they were made from, the
// files written, and whether the person made them in the image sheet.

#include "OstrinSpec/Images/ImageStyle.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ostrin {

struct ImagesMade {
  std::string words;
  ImageStyle style = ImageStyle::animation;
  // The paths of the image files, in order.
  std::vector<std::string> files;
  // The starting picture, when there was one.
  std::optional<std::string> picture;
  // Made by the person in the image sheet rather than directly.
  bool fromSheet = false;

  bool operator==(const ImagesMade&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const ImagesMade& value);
void decode(const Decoder& decoder, ImagesMade& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::ImagesMade> {
  std::size_t operator()(const ostrin::ImagesMade& value) const noexcept;
};
