#include "OstrinSpec/Personal/PhotosFound.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const PhotosFound::Photo& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("id", value.id);
    o.field("created", value.created);
    o.field("thumbnail", value.thumbnail);
    o.field("aspect", value.aspect);
    o.field("isVideo", value.isVideo);
    o.field("duration", value.duration);
    o.field("filename", value.filename);
  });
}

void decode(const Decoder& decoder, PhotosFound::Photo& value) {
  const auto o = decoder.object();
  value.id = o.get<std::string>("id");
  value.created = o.get<std::optional<Date>>("created");
  value.thumbnail = o.get<std::optional<std::vector<std::uint8_t>>>("thumbnail");
  value.aspect = o.get<double>("aspect");
  value.isVideo = o.get<bool>("isVideo");
  value.duration = o.get<double>("duration");
  value.filename = o.get<std::optional<std::string>>("filename");
}

void encode(Encoder& encoder, const PhotosFound& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("words", value.words);
    o.field("title", value.title);
    o.field("detail", value.detail);
    o.field("days", value.days);
    o.field("matches", value.matches);
    o.field("others", value.others);
    o.field("searched", value.searched);
    o.field("name", value.name);
    o.field("note", value.note);
    o.field("album", value.album);
    o.field("exported", value.exported);
  });
}

void decode(const Decoder& decoder, PhotosFound& value) {
  const auto o = decoder.object();
  value.words = o.get<std::string>("words");
  value.title = o.get<std::string>("title");
  value.detail = o.get<std::string>("detail");
  value.days = o.get<std::optional<std::string>>("days");
  value.matches = o.get<std::vector<PhotosFound::Photo>>("matches");
  value.others = o.get<std::vector<PhotosFound::Photo>>("others");
  value.searched = o.get<std::int64_t>("searched");
  value.name = o.get<std::string>("name");
  value.note = o.get<std::optional<std::string>>("note");
  value.album = o.get<std::optional<PhotoAlbum>>("album");
  value.exported = o.get<std::vector<std::string>>("exported");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::PhotosFound::Photo>::operator()(const ostrin::PhotosFound::Photo& value) const noexcept {
  return ostrin::hashFields(value.id, value.created, value.thumbnail, value.aspect, value.isVideo, value.duration,
                            value.filename);
}

std::size_t std::hash<ostrin::PhotosFound>::operator()(const ostrin::PhotosFound& value) const noexcept {
  return ostrin::hashFields(value.words, value.title, value.detail, value.days, value.matches, value.others,
                            value.searched, value.name, value.note, value.album, value.exported);
}
