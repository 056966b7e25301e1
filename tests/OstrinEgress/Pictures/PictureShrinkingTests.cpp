#include "OstrinEgress/Pictures/PictureShrinking.hpp"

#include <gtest/gtest.h>

#include <png.h>
#include <zlib.h>

#include <string>

namespace ostrin::egress {
namespace {

// A picture whose colour changes across it, opaque unless told.
Pixels shadedPixels(std::int64_t width, std::int64_t height, bool seeThrough = false) {
  Pixels pixels{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4))};
  for (std::int64_t y = 0; y < height; ++y) {
    for (std::int64_t x = 0; x < width; ++x) {
      std::uint8_t* p = &pixels.rgba[static_cast<std::size_t>((y * width + x) * 4)];
      p[0] = static_cast<std::uint8_t>(x * 255 / width);
      p[1] = static_cast<std::uint8_t>(y * 255 / height);
      p[2] = 90;
      p[3] = 255;
    }
  }
  if (seeThrough) pixels.rgba[3] = 0;
  return pixels;
}

std::string shrinkBytes(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string encoded(const Pixels& pixels, PictureType type) { return shrinkBytes(*encodePicture(pixels, type)); }

bool isPNGData(const std::vector<std::uint8_t>& data) { return data.size() > 8 && data[0] == 0x89 && data[1] == 'P'; }
bool isJPEGData(const std::vector<std::uint8_t>& data) { return data.size() > 3 && data[0] == 0xFF && data[1] == 0xD8; }

// The pixels of a PNG, read with libpng's own simple reader.
std::optional<Pixels> pngPixels(const std::vector<std::uint8_t>& data) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, data.data(), data.size()) == 0) return std::nullopt;
  image.format = PNG_FORMAT_RGBA;
  Pixels pixels{image.width, image.height, std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
  if (png_image_finish_read(&image, nullptr, pixels.rgba.data(), 0, nullptr) == 0) return std::nullopt;
  return pixels;
}

TEST(PictureShrinking, ShrinksToTheLongestSideAndKeepsSeeThroughPicturesPNG) {
  struct ShrinkCase {
    const char* what;
    std::string data;
    std::int64_t width;
    std::int64_t height;
    bool png;
  };
  const ShrinkCase cases[] = {
      {"a wide opaque PNG", encoded(shadedPixels(2000, 1000), PictureType::png), 720, 360, false},
      {"a tall JPEG", encoded(shadedPixels(300, 1500), PictureType::jpeg), 144, 720, false},
      {"a see-through PNG", encoded(shadedPixels(1440, 960, true), PictureType::png), 720, 480, true},
      {"a small picture is not enlarged", encoded(shadedPixels(40, 30), PictureType::jpeg), 40, 30, false},
  };
  for (const ShrinkCase& c : cases) {
    const auto small = shrinkPicture(c.data, 720);
    ASSERT_TRUE(small) << c.what;
    EXPECT_EQ(small->width, c.width) << c.what;
    EXPECT_EQ(small->height, c.height) << c.what;
    EXPECT_EQ(isPNGData(small->data), c.png) << c.what;
    EXPECT_EQ(isJPEGData(small->data), !c.png) << c.what;
  }
}

TEST(PictureShrinking, AveragesColoursWithoutMixingUpChannels) {
  Pixels solid = shadedPixels(800, 400, true);
  for (std::size_t i = 0; i < solid.rgba.size(); i += 4) {
    solid.rgba[i] = 200;
    solid.rgba[i + 1] = 40;
    solid.rgba[i + 2] = 10;
  }
  const auto small = shrinkPicture(encoded(solid, PictureType::png), 100);
  ASSERT_TRUE(small);
  const auto pixels = pngPixels(small->data);
  ASSERT_TRUE(pixels);
  ASSERT_EQ(pixels->width, 100);
  const std::uint8_t* last = &pixels->rgba[pixels->rgba.size() - 4];
  EXPECT_EQ((std::vector<int>{last[0], last[1], last[2], last[3]}), (std::vector<int>{200, 40, 10, 255}));
  EXPECT_LT(pixels->rgba[3], 255) << "the see-through corner stays partly see-through";
}

// One PNG chunk: its length, type, body and checksum.
std::string pngChunk(const std::string& type, const std::string& body) {
  std::string out;
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((body.size() >> shift) & 0xFF);
  out += type + body;
  uLong crc = crc32(0, nullptr, 0);
  crc = crc32(crc, reinterpret_cast<const Bytef*>(type.data()), static_cast<uInt>(type.size()));
  crc = crc32(crc, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((crc >> shift) & 0xFF);
  return out;
}

// EXIF data, in big-endian TIFF order, that names only an orientation.
std::string exifOf(int orientation) {
  return std::string{"MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0", 19} + static_cast<char>(orientation) +
         std::string(6, '\0');
}

// The JPEG with an EXIF segment right after its start marker.
std::string jpegTurned(const std::string& jpeg, int orientation) {
  const std::string exif = "Exif" + std::string(2, '\0') + exifOf(orientation);
  const std::size_t length = exif.size() + 2;
  std::string segment = "\xFF\xE1";
  segment += static_cast<char>(length >> 8);
  segment += static_cast<char>(length & 0xFF);
  return jpeg.substr(0, 2) + segment + exif + jpeg.substr(2);
}

// The PNG with an eXIf chunk right after its header chunk.
std::string pngTurned(const std::string& png, int orientation) {
  const std::size_t afterHeader = 8 + 25;
  return png.substr(0, afterHeader) + pngChunk("eXIf", exifOf(orientation)) + png.substr(afterHeader);
}

TEST(PictureShrinking, TurnsPicturesUprightAsTheirOrientationSays) {
  // Red on the left, blue on the right, one see-through pixel so that a PNG
  // comes back and can be read exactly.
  Pixels halves = shadedPixels(40, 20, true);
  for (std::int64_t y = 0; y < 20; ++y) {
    for (std::int64_t x = 0; x < 40; ++x) {
      std::uint8_t* p = &halves.rgba[static_cast<std::size_t>((y * 40 + x) * 4)];
      p[0] = x < 20 ? 255 : 0;
      p[1] = 0;
      p[2] = x < 20 ? 0 : 255;
    }
  }
  struct TurnCase {
    int orientation;
    std::int64_t width;
    std::int64_t height;
  };
  for (const TurnCase& c : {TurnCase{1, 40, 20}, TurnCase{3, 40, 20}, TurnCase{6, 20, 40}, TurnCase{8, 20, 40},
                            TurnCase{9, 40, 20}}) {
    const auto turned = shrinkPicture(jpegTurned(encoded(halves, PictureType::jpeg), c.orientation), 720);
    ASSERT_TRUE(turned) << c.orientation;
    EXPECT_EQ(turned->width, c.width) << c.orientation;
    EXPECT_EQ(turned->height, c.height) << c.orientation;
  }

  // A quarter turn clockwise puts the left half on top.
  const auto quarter = shrinkPicture(pngTurned(encoded(halves, PictureType::png), 6), 720);
  ASSERT_TRUE(quarter);
  const auto pixels = pngPixels(quarter->data);
  ASSERT_TRUE(pixels);
  ASSERT_EQ(pixels->width, 20);
  ASSERT_EQ(pixels->height, 40);
  const std::uint8_t* top = &pixels->rgba[static_cast<std::size_t>((5 * 20 + 10) * 4)];
  const std::uint8_t* bottom = &pixels->rgba[static_cast<std::size_t>((35 * 20 + 10) * 4)];
  EXPECT_EQ((std::pair<int, int>(top[0], top[2])), (std::pair<int, int>(255, 0)));
  EXPECT_EQ((std::pair<int, int>(bottom[0], bottom[2])), (std::pair<int, int>(0, 255)));
}

// A grey PNG of the given size whose pixels are all black, made without
// holding its pixels: the rows of zeros compress to almost nothing.
std::string blackPNG(std::uint32_t width, std::uint32_t height) {
  std::string header;
  for (const std::uint32_t value : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) header += static_cast<char>((value >> shift) & 0xFF);
  }
  header += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit grey, not interlaced

  z_stream stream{};
  deflateInit(&stream, 9);
  const std::string row(width + 1, '\0');  // filter byte and the row
  std::string compressed;
  std::vector<Bytef> out(1 << 16);
  for (std::uint32_t y = 0; y < height; ++y) {
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
    stream.avail_in = static_cast<uInt>(row.size());
    const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
    do {
      stream.next_out = out.data();
      stream.avail_out = static_cast<uInt>(out.size());
      deflate(&stream, flush);
      compressed.append(reinterpret_cast<const char*>(out.data()), out.size() - stream.avail_out);
    } while (stream.avail_out == 0);
  }
  deflateEnd(&stream);
  return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", compressed) +
         pngChunk("IEND", "");
}

TEST(PictureShrinking, RefusesWhatIsNoPictureOrHasTooManyPixels) {
  const std::string jpeg = encoded(shadedPixels(64, 64), PictureType::jpeg);
  ASSERT_TRUE(shrinkPicture(blackPNG(3000, 2000), 720)) << "the made-up picture reads";
  struct RefusedCase {
    const char* what;
    std::string data;
    std::int64_t side;
  };
  const RefusedCase cases[] = {
      {"more than fifty million pixels, a few kilobytes packed", blackPNG(7072, 7072), 720},
      {"not a picture", "GIF89a and then some", 720},
      {"empty", "", 720},
      {"a cut JPEG", jpeg.substr(0, jpeg.size() / 2), 720},
      {"a cut PNG", blackPNG(300, 200).substr(0, 60), 720},
      {"no side to shrink to", jpeg, 0},
  };
  for (const RefusedCase& c : cases) EXPECT_EQ(shrinkPicture(c.data, c.side), std::nullopt) << c.what;
}

}  // namespace
}  // namespace ostrin::egress
