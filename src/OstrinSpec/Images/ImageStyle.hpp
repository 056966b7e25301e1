#pragma once
// The looks an image made on this computer can have; requests name one and
// the images-made card carries it.

#include "OstrinSpec/Coding/RawValues.hpp"

namespace ostrin {

enum class ImageStyle { animation, illustration, sketch };

template <>
struct RawValues<ImageStyle> {
  static constexpr std::array<std::string_view, 3> texts{"animation", "illustration", "sketch"};
};

}  // namespace ostrin
