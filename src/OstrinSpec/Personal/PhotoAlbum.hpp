#pragma once
// An album of the person's Photos library, known by the library's own id.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace ostrin {

struct PhotoAlbum {
  std::string id;
  std::string title;
  // The ids of its photos and videos.
  std::vector<std::string> assets;

  bool operator==(const PhotoAlbum&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const PhotoAlbum& value);
void decode(const Decoder& decoder, PhotoAlbum& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::PhotoAlbum> {
  std::size_t operator()(const ostrin::PhotoAlbum& value) const noexcept;
};
