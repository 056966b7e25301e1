#include "OstrinSpec/Files/FileQuery.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const FileQuery& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("kinds", value.kinds);
    o.field("extensions", value.extensions);
    o.field("terms", value.terms);
    o.field("screenshotsOnly", value.screenshotsOnly);
    o.field("after", value.after);
    o.field("before", value.before);
    o.field("dateField", value.dateField);
    o.field("minSize", value.minSize);
    o.field("maxSize", value.maxSize);
    o.field("folder", value.folder);
    o.field("source", value.source);
    o.field("camera", value.camera);
    o.field("sort", value.sort);
    o.field("limit", value.limit);
  });
}

void decode(const Decoder& decoder, FileQuery& value) {
  const auto o = decoder.object();
  value.kinds = o.get<std::vector<LibraryKind>>("kinds");
  value.extensions = o.get<std::vector<std::string>>("extensions");
  value.terms = o.get<std::vector<std::string>>("terms");
  value.screenshotsOnly = o.get<bool>("screenshotsOnly");
  value.after = o.get<std::optional<Date>>("after");
  value.before = o.get<std::optional<Date>>("before");
  value.dateField = o.get<FileQuery::DateField>("dateField");
  value.minSize = o.get<std::optional<std::uint64_t>>("minSize");
  value.maxSize = o.get<std::optional<std::uint64_t>>("maxSize");
  value.folder = o.get<std::optional<std::string>>("folder");
  value.source = o.get<std::optional<std::string>>("source");
  value.camera = o.get<std::optional<std::string>>("camera");
  value.sort = o.get<FileQuery::Sort>("sort");
  value.limit = o.get<std::int64_t>("limit");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::FileQuery>::operator()(const ostrin::FileQuery& value) const noexcept {
  return ostrin::hashFields(value.kinds, value.extensions, value.terms, value.screenshotsOnly, value.after,
                            value.before, value.dateField, value.minSize, value.maxSize, value.folder, value.source,
                            value.camera, value.sort, value.limit);
}
