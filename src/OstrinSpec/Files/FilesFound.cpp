#include "OstrinSpec/Files/FilesFound.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const FilesFound::File& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("path", value.path);
    o.field("bytes", value.bytes);
    o.field("modified", value.modified);
    o.field("isFolder", value.isFolder);
  });
}

void decode(const Decoder& decoder, FilesFound::File& value) {
  const auto o = decoder.object();
  value.path = o.get<std::string>("path");
  value.bytes = o.get<std::optional<std::uint64_t>>("bytes");
  value.modified = o.get<std::optional<Date>>("modified");
  value.isFolder = o.get<bool>("isFolder");
}

void encode(Encoder& encoder, const FilesFound& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("files", value.files);
    o.field("total", value.total);
    o.field("leftOut", value.leftOut);
  });
}

void decode(const Decoder& decoder, FilesFound& value) {
  const auto o = decoder.object();
  value.files = o.get<std::vector<FilesFound::File>>("files");
  value.total = o.get<std::int64_t>("total");
  value.leftOut = o.get<std::optional<std::string>>("leftOut");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::FilesFound::File>::operator()(const ostrin::FilesFound::File& value) const noexcept {
  return ostrin::hashFields(value.path, value.bytes, value.modified, value.isFolder);
}

std::size_t std::hash<ostrin::FilesFound>::operator()(const ostrin::FilesFound& value) const noexcept {
  return ostrin::hashFields(value.files, value.total, value.leftOut);
}
