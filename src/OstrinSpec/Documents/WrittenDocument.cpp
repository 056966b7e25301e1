#include "OstrinSpec/Documents/WrittenDocument.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

JSONValue WrittenDocument::jsonValue() const {
  try {
    return encodedValue(*this);
  } catch (const CodingError&) {
    return JSONValue();
  }
}

std::optional<WrittenDocument> WrittenDocument::fromJSON(const JSONValue& value) {
  try {
    return decoded<WrittenDocument>(value);
  } catch (const CodingError&) {
    return std::nullopt;
  }
}

std::vector<WrittenDocument> WrittenDocument::fromPayload(const std::vector<EarlierResult>& earlier) {
  std::vector<WrittenDocument> documents;
  for (const auto& [entry, result] : EarlierResult::recordsOfKind("document", earlier)) {
    for (const auto& item : entry.items) {
      if (auto document = fromJSON(item)) documents.push_back(std::move(*document));
    }
  }
  return documents;
}

void encode(Encoder& encoder, const WrittenDocument& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("path", value.path);
    o.field("format", value.format);
    o.field("title", value.title);
    o.field("kind", value.kind);
    o.field("pages", value.pages);
    o.field("bytes", value.bytes);
    o.field("sha256", value.sha256);
    o.field("total", value.total);
  });
}

void decode(const Decoder& decoder, WrittenDocument& value) {
  const auto o = decoder.object();
  value.path = o.get<std::string>("path");
  value.format = o.get<DocumentFormat>("format");
  value.title = o.get<std::string>("title");
  value.kind = o.get<std::string>("kind");
  value.pages = o.get<std::int64_t>("pages");
  value.bytes = o.get<std::int64_t>("bytes");
  value.sha256 = o.get<std::string>("sha256");
  value.total = o.get<std::optional<std::string>>("total");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::WrittenDocument>::operator()(const ostrin::WrittenDocument& value) const noexcept {
  return ostrin::hashFields(value.path, value.format, value.title, value.kind, value.pages, value.bytes, value.sha256,
                            value.total);
}
