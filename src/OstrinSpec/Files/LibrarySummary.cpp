#include "OstrinSpec/Files/LibrarySummary.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const CategorySummary& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("kind", value.kind);
    o.field("count", value.count);
    o.field("bytes", value.bytes);
    o.field("samples", value.samples);
  });
}

void decode(const Decoder& decoder, CategorySummary& value) {
  const auto o = decoder.object();
  value.kind = o.get<LibraryKind>("kind");
  value.count = o.get<std::int64_t>("count");
  value.bytes = o.get<std::uint64_t>("bytes");
  value.samples = o.get<std::vector<FileItem>>("samples");
}

void encode(Encoder& encoder, const LibrarySummary& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("totalFiles", value.totalFiles);
    o.field("totalBytes", value.totalBytes);
    o.field("categories", value.categories);
    o.field("readAt", value.readAt);
    o.field("isPartial", value.isPartial);
    o.field("note", value.note);
  });
}

void decode(const Decoder& decoder, LibrarySummary& value) {
  const auto o = decoder.object();
  value.totalFiles = o.get<std::int64_t>("totalFiles");
  value.totalBytes = o.get<std::uint64_t>("totalBytes");
  value.categories = o.get<std::vector<CategorySummary>>("categories");
  value.readAt = o.get<Date>("readAt");
  value.isPartial = o.get<bool>("isPartial");
  value.note = o.get<std::optional<std::string>>("note");
}

void encode(Encoder& encoder, const SourceGroup& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("key", value.key);
    o.field("name", value.name);
    o.field("count", value.count);
    o.field("bytes", value.bytes);
    o.field("samples", value.samples);
  });
}

void decode(const Decoder& decoder, SourceGroup& value) {
  const auto o = decoder.object();
  value.key = o.get<std::string>("key");
  value.name = o.get<std::string>("name");
  value.count = o.get<std::int64_t>("count");
  value.bytes = o.get<std::uint64_t>("bytes");
  value.samples = o.get<std::vector<FileItem>>("samples");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::CategorySummary>::operator()(const ostrin::CategorySummary& value) const noexcept {
  return ostrin::hashFields(value.kind, value.count, value.bytes, value.samples);
}

std::size_t std::hash<ostrin::LibrarySummary>::operator()(const ostrin::LibrarySummary& value) const noexcept {
  return ostrin::hashFields(value.totalFiles, value.totalBytes, value.categories, value.readAt, value.isPartial,
                            value.note);
}

std::size_t std::hash<ostrin::SourceGroup>::operator()(const ostrin::SourceGroup& value) const noexcept {
  return ostrin::hashFields(value.key, value.name, value.count, value.bytes, value.samples);
}
