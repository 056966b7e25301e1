#include "OstrinSpec/Tools/Change.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

bool Change::isUndoable(Kind kind) {
  switch (kind) {
    case Kind::created:
    case Kind::moved:
    case Kind::renamed:
    case Kind::copied:
    case Kind::trashed:
    case Kind::setting:
      return true;
    case Kind::modified:
    case Kind::opened:
    case Kind::launched:
    case Kind::quit:
    case Kind::sent:
    case Kind::deleted:
    case Kind::acted:
      return false;
  }
  return false;
}

std::optional<bool> Change::madeFolder() const {
  if (kind != Kind::created) return false;
  return isFolder;
}

bool Change::isFileTrash() const {
  return kind == Kind::trashed && path.starts_with('/');
}

void encode(Encoder& encoder, const ItemReference& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("domain", value.domain);
    o.field("kind", value.kind);
    o.field("id", value.id);
  });
}

void decode(const Decoder& decoder, ItemReference& value) {
  const auto o = decoder.object();
  value.domain = o.get<std::string>("domain");
  value.kind = o.get<std::string>("kind");
  value.id = o.get<std::string>("id");
}

void encode(Encoder& encoder, const Change& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("id", value.id);
    o.field("kind", value.kind);
    o.field("path", value.path);
    o.field("from", value.from);
    o.field("summary", value.summary);
    o.field("bytes", value.bytes);
    o.field("item", value.item);
    o.field("isFolder", value.isFolder);
  });
}

void decode(const Decoder& decoder, Change& value) {
  const auto o = decoder.object();
  value.id = o.get<UUID>("id");
  value.kind = o.get<Change::Kind>("kind");
  value.path = o.get<std::string>("path");
  value.from = o.get<std::optional<std::string>>("from");
  value.summary = o.get<std::string>("summary");
  value.bytes = o.get<std::optional<std::uint64_t>>("bytes");
  value.item = o.get<std::optional<ItemReference>>("item");
  value.isFolder = o.get<std::optional<bool>>("isFolder");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::ItemReference>::operator()(const ostrin::ItemReference& value) const noexcept {
  return ostrin::hashFields(value.domain, value.kind, value.id);
}

std::size_t std::hash<ostrin::Change>::operator()(const ostrin::Change& value) const noexcept {
  return ostrin::hashFields(value.id, static_cast<int>(value.kind), value.path, value.from, value.summary,
                            value.bytes, value.item, value.isFolder);
}
