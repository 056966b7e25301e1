#pragma once
// Pictures made small before they are kept or shown: a PNG or JPEG whose
// size is read and checked before any of its pixels are decoded, scaled down
// row by row as it is read, turned upright as its EXIF orientation says, and
// written again as PNG when anything in it is see-through, else as JPEG.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ostrin::egress {

// A picture made small: its bytes and size in pixels.
struct SmallPicture {
  std::vector<std::uint8_t> data;
  std::int64_t width = 0;
  std::int64_t height = 0;

  bool operator==(const SmallPicture&) const = default;
};

// Pictures with more pixels than this are not decoded at all.
inline constexpr std::int64_t largestPicturePixels = 50'000'000;

// The picture with its longest side at most maxPixelSize (never enlarged);
// none when the bytes are no PNG or JPEG that reads, or hold more than
// largestPicturePixels.
std::optional<SmallPicture> shrinkPicture(std::string_view data, std::int64_t maxPixelSize);

// Rows of 8-bit red, green, blue and alpha, not premultiplied.
struct Pixels {
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::vector<std::uint8_t> rgba;
};

enum class PictureType { png, jpeg };

// Whether any pixel is less than opaque.
bool hasTransparency(const Pixels& pixels);
// The pixels written as one picture of the type; JPEG drops alpha and is
// written at quality 85. None when it cannot be written.
std::optional<std::vector<std::uint8_t>> encodePicture(const Pixels& pixels, PictureType type);

}  // namespace ostrin::egress
