#pragma once
// The card of a photo result: the photos a search found with the sentences
// that go with them, or the album made of them. Each photo is reduced to what
// the card draws.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Personal/PhotoAlbum.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ostrin {

struct PhotosFound {
  struct Photo {
    // The asset's id in the library; the photo's identity.
    std::string id;
    std::optional<Date> created;
    // A small encoded picture of it (JPEG from the photo tools).
    std::optional<std::vector<std::uint8_t>> thumbnail;
    // Width over height.
    double aspect = 1;
    bool isVideo = false;
    // A video's running time in seconds.
    double duration = 0;
    std::optional<std::string> filename;

    bool operator==(const Photo&) const = default;
  };

  // What the photos were looked for with (for an album, its name).
  std::string words;
  std::string title;
  std::string detail;
  // The days the photos were taken, in words.
  std::optional<std::string> days;
  std::vector<Photo> matches;
  // Further photos, shown apart from the matches.
  std::vector<Photo> others;
  // How many photos were looked through.
  std::int64_t searched = 0;
  // What the set is called: it names an album made of it.
  std::string name;
  std::optional<std::string> note;
  std::optional<PhotoAlbum> album;
  std::vector<std::string> exported;

  bool operator==(const PhotosFound&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const PhotosFound::Photo& value);
void decode(const Decoder& decoder, PhotosFound::Photo& value);
void encode(Encoder& encoder, const PhotosFound& value);
void decode(const Decoder& decoder, PhotosFound& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::PhotosFound::Photo> {
  std::size_t operator()(const ostrin::PhotosFound::Photo& value) const noexcept;
};
template <>
struct std::hash<ostrin::PhotosFound> {
  std::size_t operator()(const ostrin::PhotosFound& value) const noexcept;
};
