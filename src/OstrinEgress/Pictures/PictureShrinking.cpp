#include "OstrinEgress/Pictures/PictureShrinking.hpp"

// The C libraries report a failure by jumping back to a setjmp; the steps
// they run through here keep nothing that needs destroying, so a jump skips
// no destructor: every buffer lives in the frame that asked for the steps.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include <jpeglib.h>
#include <png.h>

namespace ostrin::egress {
namespace {

bool tooManyPixels(std::uint64_t width, std::uint64_t height) {
  return width == 0 || height == 0 || width * height > static_cast<std::uint64_t>(largestPicturePixels);
}

// The longest side brought down to maxSide, the proportions kept; never larger.
std::pair<std::int64_t, std::int64_t> smallSize(std::int64_t width, std::int64_t height, std::int64_t maxSide) {
  const std::int64_t longest = std::max(width, height);
  if (longest <= maxSide) return {width, height};
  return {std::max<std::int64_t>(1, (width * maxSide + longest / 2) / longest),
          std::max<std::int64_t>(1, (height * maxSide + longest / 2) / longest)};
}

// Averages each block of source pixels into one small pixel, taking the
// source one row at a time, so only the small picture is ever held whole.
class RowShrinker {
 public:
  RowShrinker(std::int64_t width, std::int64_t height, std::pair<std::int64_t, std::int64_t> small)
      : width_(width),
        height_(height),
        small_{small.first, small.second, {}},
        sums_(static_cast<std::size_t>(small.first * small.second * 4), 0),
        counts_(static_cast<std::size_t>(small.first * small.second), 0) {}

  void addRow(const std::uint8_t* rgba) {
    if (row_ >= height_) return;
    const std::int64_t y = row_ * small_.height / height_;
    for (std::int64_t x = 0; x < width_; ++x) {
      const auto at = static_cast<std::size_t>(y * small_.width + x * small_.width / width_);
      for (std::size_t c = 0; c < 4; ++c) sums_[at * 4 + c] += rgba[x * 4 + static_cast<std::int64_t>(c)];
      ++counts_[at];
    }
    ++row_;
  }

  bool complete() const { return row_ == height_; }

  Pixels pixels() const {
    Pixels out{small_.width, small_.height, std::vector<std::uint8_t>(sums_.size())};
    for (std::size_t i = 0; i < sums_.size(); ++i) {
      const std::uint64_t count = counts_[i / 4];
      out.rgba[i] = static_cast<std::uint8_t>(count == 0 ? 0 : (sums_[i] + count / 2) / count);
    }
    return out;
  }

 private:
  std::int64_t width_;
  std::int64_t height_;
  Pixels small_;
  std::vector<std::uint64_t> sums_;
  std::vector<std::uint64_t> counts_;
  std::int64_t row_ = 0;
};

// The EXIF orientation (1 to 8) of TIFF-ordered EXIF data; 1 when it names none.
int exifOrientation(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 1;
  const bool little = data[0] == 'I' && data[1] == 'I';
  if (!little && !(data[0] == 'M' && data[1] == 'M')) return 1;
  const auto number = [&](std::size_t at, std::size_t bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i) {
      const std::uint32_t byte = data[at + (little ? bytes - 1 - i : i)];
      value = (value << 8) | byte;
    }
    return value;
  };
  const std::size_t directory = number(4, 4);
  if (directory > size - 2) return 1;
  const std::size_t entries = number(directory, 2);
  for (std::size_t i = 0; i < entries; ++i) {
    const std::size_t entry = directory + 2 + i * 12;
    if (entry > size - 12) break;
    // The orientation tag, written as one unsigned short.
    if (number(entry, 2) == 0x0112 && number(entry + 2, 2) == 3) {
      const std::uint32_t orientation = number(entry + 8, 2);
      return orientation >= 1 && orientation <= 8 ? static_cast<int>(orientation) : 1;
    }
  }
  return 1;
}

// The pixels as they are meant to be seen: mirrored and turned as the EXIF
// orientation says.
Pixels upright(Pixels in, int orientation) {
  if (orientation < 2 || orientation > 8) return in;
  const bool swaps = orientation >= 5;
  const std::int64_t w = in.width;
  const std::int64_t h = in.height;
  Pixels out{swaps ? h : w, swaps ? w : h, std::vector<std::uint8_t>(in.rgba.size())};
  for (std::int64_t y = 0; y < h; ++y) {
    for (std::int64_t x = 0; x < w; ++x) {
      std::int64_t toX = x;
      std::int64_t toY = y;
      switch (orientation) {
        case 2: toX = w - 1 - x; break;
        case 3: toX = w - 1 - x; toY = h - 1 - y; break;
        case 4: toY = h - 1 - y; break;
        case 5: toX = y; toY = x; break;
        case 6: toX = h - 1 - y; toY = x; break;
        case 7: toX = h - 1 - y; toY = w - 1 - x; break;
        case 8: toX = y; toY = w - 1 - x; break;
      }
      std::memcpy(&out.rgba[static_cast<std::size_t>((toY * out.width + toX) * 4)],
                  &in.rgba[static_cast<std::size_t>((y * w + x) * 4)], 4);
    }
  }
  return out;
}

// libpng, quiet, with its failures jumping back to pngSteps.
[[noreturn]] void pngFailed(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void pngWarned(png_structp, png_const_charp) {}

bool pngSteps(png_structp png, const std::function<void()>& steps) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  steps();
  return true;
}

struct PNGBytes {
  std::string_view data;
  std::size_t at = 0;
};

void readPNGBytes(png_structp png, png_bytep into, png_size_t count) {
  auto* bytes = static_cast<PNGBytes*>(png_get_io_ptr(png));
  if (count > bytes->data.size() - bytes->at) png_error(png, "the picture ends early");
  std::memcpy(into, bytes->data.data() + bytes->at, count);
  bytes->at += count;
}

void writePNGBytes(png_structp png, png_bytep data, png_size_t count) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}

void flushPNG(png_structp) {}

std::optional<Pixels> smallFromPNG(std::string_view data, std::int64_t maxSide, int& orientation) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFailed, pngWarned);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  struct Reading {
    png_structp& png;
    png_infop& info;
    ~Reading() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
  } reading{png, info};
  if (!png || !info) return std::nullopt;

  PNGBytes bytes{data};
  std::optional<RowShrinker> shrinker;
  std::vector<std::uint8_t> rows;
  std::vector<png_bytep> rowStarts;
  png_set_read_fn(png, &bytes, readPNGBytes);
  const bool read = pngSteps(png, [&] {
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // Known from the header alone, before a single pixel is decoded.
    if (tooManyPixels(width, height)) png_error(png, "too many pixels");
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) png_error(png, "unexpected pixel form");
    png_bytep exif = nullptr;
    png_uint_32 exifSize = 0;
    if (png_get_eXIf_1(png, info, &exifSize, &exif) != 0 && exif) orientation = exifOrientation(exif, exifSize);
    shrinker.emplace(width, height, smallSize(width, height, maxSide));
    if (passes == 1) {
      rows.resize(static_cast<std::size_t>(width) * 4);
      for (png_uint_32 y = 0; y < height; ++y) {
        png_read_row(png, rows.data(), nullptr);
        shrinker->addRow(rows.data());
      }
    } else {
      // An interlaced picture comes in passes over every row, so it is held
      // whole, within the cap checked above.
      rows.resize(static_cast<std::size_t>(width) * 4 * height);
      for (png_uint_32 y = 0; y < height; ++y) rowStarts.push_back(&rows[static_cast<std::size_t>(y) * width * 4]);
      png_read_image(png, rowStarts.data());
      for (png_uint_32 y = 0; y < height; ++y) shrinker->addRow(rowStarts[y]);
    }
  });
  if (!read || !shrinker || !shrinker->complete()) return std::nullopt;
  return shrinker->pixels();
}

// libjpeg, quiet, with its failures jumping back to jpegSteps.
struct JPEGFailure {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void jpegFailed(j_common_ptr info) { std::longjmp(reinterpret_cast<JPEGFailure*>(info->err)->jump, 1); }
void jpegQuiet(j_common_ptr) {}

bool jpegSteps(JPEGFailure& failure, const std::function<void()>& steps) {
  if (setjmp(failure.jump) != 0) return false;
  steps();
  return true;
}

void quietJPEG(JPEGFailure& failure) {
  jpeg_std_error(&failure.manager);
  failure.manager.error_exit = jpegFailed;
  failure.manager.output_message = jpegQuiet;
}

std::optional<Pixels> smallFromJPEG(std::string_view data, std::int64_t maxSide, int& orientation) {
  JPEGFailure failure{};
  quietJPEG(failure);
  jpeg_decompress_struct info{};
  info.err = &failure.manager;
  if (!jpegSteps(failure, [&] { jpeg_CreateDecompress(&info, JPEG_LIB_VERSION, sizeof info); })) {
    return std::nullopt;
  }
  struct Reading {
    jpeg_decompress_struct& info;
    ~Reading() { jpeg_destroy_decompress(&info); }
  } reading{info};

  std::optional<RowShrinker> shrinker;
  std::vector<std::uint8_t> row;
  const bool read = jpegSteps(failure, [&] {
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.data()), data.size());
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    // Known from the header alone, before a single pixel is decoded.
    if (tooManyPixels(info.image_width, info.image_height)) std::longjmp(failure.jump, 1);
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
      if (marker->data_length > 6 && std::memcmp(marker->data, "Exif\0\0", 6) == 0) {
        orientation = exifOrientation(marker->data + 6, marker->data_length - 6);
        break;
      }
    }
    const auto small = smallSize(info.image_width, info.image_height, maxSide);
    // The decoder scales by eighths for free; the rest is averaged.
    unsigned int eighths = 8;
    while (eighths > 1 && (static_cast<std::int64_t>(info.image_width) * (eighths - 1) + 7) / 8 >= small.first &&
           (static_cast<std::int64_t>(info.image_height) * (eighths - 1) + 7) / 8 >= small.second) {
      --eighths;
    }
    info.scale_num = eighths;
    info.scale_denom = 8;
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    shrinker.emplace(info.output_width, info.output_height, small);
    row.resize(static_cast<std::size_t>(info.output_width) * 4);
    while (info.output_scanline < info.output_height) {
      JSAMPROW start = row.data();
      jpeg_read_scanlines(&info, &start, 1);
      shrinker->addRow(row.data());
    }
    jpeg_finish_decompress(&info);
  });
  if (!read || !shrinker || !shrinker->complete()) return std::nullopt;
  return shrinker->pixels();
}

bool writesPNG(const Pixels& pixels, std::vector<std::uint8_t>& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFailed, pngWarned);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  struct Writing {
    png_structp& png;
    png_infop& info;
    ~Writing() { png_destroy_write_struct(&png, info ? &info : nullptr); }
  } writing{png, info};
  if (!png || !info) return false;
  png_set_write_fn(png, &out, writePNGBytes, flushPNG);
  return pngSteps(png, [&] {
    png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width), static_cast<png_uint_32>(pixels.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (std::int64_t y = 0; y < pixels.height; ++y) {
      png_write_row(png, &pixels.rgba[static_cast<std::size_t>(y * pixels.width * 4)]);
    }
    png_write_end(png, nullptr);
  });
}

bool writesJPEG(const Pixels& pixels, std::vector<std::uint8_t>& out) {
  JPEGFailure failure{};
  quietJPEG(failure);
  jpeg_compress_struct info{};
  info.err = &failure.manager;
  if (!jpegSteps(failure, [&] { jpeg_CreateCompress(&info, JPEG_LIB_VERSION, sizeof info); })) return false;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  struct Writing {
    jpeg_compress_struct& info;
    unsigned char*& buffer;
    ~Writing() {
      jpeg_destroy_compress(&info);
      std::free(buffer);
    }
  } writing{info, buffer};
  std::vector<std::uint8_t> row(static_cast<std::size_t>(pixels.width) * 4);
  const bool written = jpegSteps(failure, [&] {
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(pixels.width);
    info.image_height = static_cast<JDIMENSION>(pixels.height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 85, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
      std::memcpy(row.data(), &pixels.rgba[static_cast<std::size_t>(info.next_scanline) * row.size()], row.size());
      JSAMPROW start = row.data();
      jpeg_write_scanlines(&info, &start, 1);
    }
    jpeg_finish_compress(&info);
  });
  if (!written || !buffer) return false;
  out.assign(buffer, buffer + size);
  return true;
}

}  // namespace

bool hasTransparency(const Pixels& pixels) {
  for (std::size_t i = 3; i < pixels.rgba.size(); i += 4) {
    if (pixels.rgba[i] < 255) return true;
  }
  return false;
}

std::optional<std::vector<std::uint8_t>> encodePicture(const Pixels& pixels, PictureType type) {
  if (pixels.width < 1 || pixels.height < 1 ||
      pixels.rgba.size() != static_cast<std::size_t>(pixels.width * pixels.height * 4)) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> out;
  bool written = false;
  switch (type) {
    case PictureType::png: written = writesPNG(pixels, out); break;
    case PictureType::jpeg: written = writesJPEG(pixels, out); break;
  }
  if (!written) return std::nullopt;
  return out;
}

std::optional<SmallPicture> shrinkPicture(std::string_view data, std::int64_t maxPixelSize) {
  if (maxPixelSize < 1) return std::nullopt;
  static constexpr std::string_view pngSignature{"\x89PNG\r\n\x1a\n", 8};
  int orientation = 1;
  std::optional<Pixels> small;
  if (data.starts_with(pngSignature)) {
    small = smallFromPNG(data, maxPixelSize, orientation);
  } else if (data.starts_with("\xFF\xD8\xFF")) {
    small = smallFromJPEG(data, maxPixelSize, orientation);
  }
  if (!small) return std::nullopt;
  const Pixels seen = upright(std::move(*small), orientation);
  auto bytes = encodePicture(seen, hasTransparency(seen) ? PictureType::png : PictureType::jpeg);
  if (!bytes) return std::nullopt;
  return SmallPicture{std::move(*bytes), seen.width, seen.height};
}

}  // namespace ostrin::egress
