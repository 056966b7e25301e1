#include "OstrinSpec/Files/FileItem.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

#include <string_view>

namespace ostrin {

std::string FileItem::url() const {
  // Unreserved characters, "/" and the other characters a path segment may
  // hold stay; every other byte (space, "%", "?", "#", non-ASCII) is escaped.
  constexpr std::string_view kept = "-._~/!$&'()*+,;=:@";
  constexpr char hex[] = "0123456789ABCDEF";
  std::string out = "file://";
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    const bool alphanumeric =
        (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9');
    if (alphanumeric || kept.find(c) != std::string_view::npos) {
      out += c;
    } else {
      out += '%';
      out += hex[byte >> 4];
      out += hex[byte & 0xF];
    }
  }
  return out;
}

bool FileItem::newestAddedFirst(const FileItem& a, const FileItem& b) {
  const auto key = [](const FileItem& item) { return item.added.value_or(item.modified.value_or(Date::min())); };
  return key(a) > key(b);
}

void encode(Encoder& encoder, const FileItem& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("path", value.path);
    o.field("name", value.name);
    o.field("contentType", value.contentType);
    o.field("kind", value.kind);
    o.field("size", value.size);
    o.field("created", value.created);
    o.field("modified", value.modified);
    o.field("lastOpened", value.lastOpened);
    o.field("added", value.added);
    o.field("sources", value.sources);
    o.field("isScreenshot", value.isScreenshot);
    o.field("length", value.length);
  });
}

void decode(const Decoder& decoder, FileItem& value) {
  const auto o = decoder.object();
  value.path = o.get<std::string>("path");
  value.name = o.get<std::string>("name");
  value.contentType = o.get<std::string>("contentType");
  value.kind = o.get<std::optional<LibraryKind>>("kind");
  value.size = o.get<std::uint64_t>("size");
  value.created = o.get<std::optional<Date>>("created");
  value.modified = o.get<std::optional<Date>>("modified");
  value.lastOpened = o.get<std::optional<Date>>("lastOpened");
  value.added = o.get<std::optional<Date>>("added");
  value.sources = o.get<std::vector<std::string>>("sources");
  value.isScreenshot = o.get<bool>("isScreenshot");
  value.length = o.get<std::optional<std::uint64_t>>("length");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::FileItem>::operator()(const ostrin::FileItem& value) const noexcept {
  return ostrin::hashFields(value.path, value.name, value.contentType, value.kind, value.size, value.created,
                            value.modified, value.lastOpened, value.added, value.sources, value.isScreenshot,
                            value.length);
}
