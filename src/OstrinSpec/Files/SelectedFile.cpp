#include "OstrinSpec/Files/SelectedFile.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const SelectedFile& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("path", value.path);
    o.field("name", value.name);
    o.field("isFolder", value.isFolder);
    o.field("bytes", value.bytes);
    o.field("changed", value.changed);
    o.field("added", value.added);
    o.field("opened", value.opened);
    o.field("kind", value.kind);
    o.field("contents", value.contents);
    o.field("excerpt", value.excerpt);
  });
}

void decode(const Decoder& decoder, SelectedFile& value) {
  const auto o = decoder.object();
  value.path = o.get<std::string>("path");
  value.name = o.get<std::string>("name");
  value.isFolder = o.get<bool>("isFolder");
  value.bytes = o.get<std::uint64_t>("bytes");
  value.changed = o.get<std::optional<Date>>("changed");
  value.added = o.get<std::optional<Date>>("added");
  value.opened = o.get<std::optional<Date>>("opened");
  value.kind = o.get<std::string>("kind");
  value.contents = o.get<std::optional<std::string>>("contents");
  value.excerpt = o.get<std::optional<std::string>>("excerpt");
}

void encode(Encoder& encoder, const FilesSelected& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("files", value.files);
    o.field("matched", value.matched);
    o.field("isComplete", value.isComplete);
    o.field("unread", value.unread);
  });
}

void decode(const Decoder& decoder, FilesSelected& value) {
  const auto o = decoder.object();
  value.files = o.get<std::vector<SelectedFile>>("files");
  value.matched = o.get<std::int64_t>("matched");
  value.isComplete = o.get<bool>("isComplete");
  value.unread = o.get<std::int64_t>("unread");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::SelectedFile>::operator()(const ostrin::SelectedFile& value) const noexcept {
  return ostrin::hashFields(value.path, value.name, value.isFolder, value.bytes, value.changed, value.added,
                            value.opened, value.kind, value.contents, value.excerpt);
}

std::size_t std::hash<ostrin::FilesSelected>::operator()(const ostrin::FilesSelected& value) const noexcept {
  return ostrin::hashFields(value.files, value.matched, value.isComplete, value.unread);
}
