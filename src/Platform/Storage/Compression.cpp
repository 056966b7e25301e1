#include "Platform/Storage/Compression.hpp"

#include <zlib.h>

namespace ostrin::platform {

std::optional<std::vector<std::uint8_t>> zlibCompressed(std::string_view bytes) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::vector<std::uint8_t> packed(size);
  if (compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    return std::nullopt;
  }
  packed.resize(size);
  return packed;
}

std::optional<std::vector<std::uint8_t>> zlibExpanded(const std::uint8_t* bytes, std::size_t size, std::size_t limit) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return std::nullopt;
  stream.next_in = const_cast<Bytef*>(bytes);
  stream.avail_in = static_cast<uInt>(size);
  std::vector<std::uint8_t> unpacked;
  std::uint8_t chunk[16384];
  int result = Z_OK;
  while (result == Z_OK) {
    stream.next_out = chunk;
    stream.avail_out = sizeof chunk;
    result = inflate(&stream, Z_NO_FLUSH);
    if (result != Z_OK && result != Z_STREAM_END) break;
    unpacked.insert(unpacked.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
    if (unpacked.size() > limit) {
      result = Z_MEM_ERROR;
      break;
    }
    if (result == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
      result = Z_DATA_ERROR;  // the stream ended before its end mark
    }
  }
  const bool whole = result == Z_STREAM_END && stream.avail_in == 0;
  inflateEnd(&stream);
  if (!whole) return std::nullopt;
  return unpacked;
}

}  // namespace ostrin::platform
