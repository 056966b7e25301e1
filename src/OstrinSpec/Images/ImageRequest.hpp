#pragma once
// A request to make images, as read from the person's words: what to draw,
// in which style, how many, and from which starting picture.

#include "OstrinSpec/Images/ImageStyle.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace ostrin {

struct ImageRequest {
  // What to draw, in the person's own letter case.
  std::string subject;
  std::optional<ImageStyle> style;
  // How many images, 1 to 4.
  std::int64_t count = 1;
  // The file name of a picture to start from.
  std::optional<std::string> picture;

  bool operator==(const ImageRequest&) const = default;
};

}  // namespace ostrin

template <>
struct std::hash<ostrin::ImageRequest> {
  std::size_t operator()(const ostrin::ImageRequest& value) const noexcept;
};
