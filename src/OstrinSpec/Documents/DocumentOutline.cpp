#include "OstrinSpec/Documents/DocumentOutline.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {
namespace {

std::int64_t charactersOf(std::string_view text) {
  return static_cast<std::int64_t>(characterCount(text));
}

// Cells joined by two spaces, and the line's end.
std::int64_t lineCount(const std::vector<std::string>& cells) {
  std::int64_t count = 1;
  for (std::size_t i = 0; i < cells.size(); ++i) count += charactersOf(cells[i]) + (i > 0 ? 2 : 0);
  return count;
}

std::int64_t tableCount(const DataTable& table) {
  std::vector<std::string> names;
  for (const auto& column : table.columns) names.push_back(column.name);
  std::int64_t count = lineCount(names);
  for (const auto& row : table.rows) count += lineCount(row);
  if (table.total) count += lineCount(*table.total);
  return count;
}

}  // namespace

std::vector<DataTable> DocumentOutline::tables() const {
  std::vector<DataTable> found;
  for (const auto& block : blocks) {
    if (block.kind == Block::Kind::table && block.table) found.push_back(*block.table);
  }
  return found;
}

std::int64_t DocumentOutline::characterCount() const {
  std::int64_t count = charactersOf(title) + charactersOf(subtitle);
  for (const auto& block : blocks) {
    count += charactersOf(block.text);
    for (const auto& item : block.items) count += charactersOf(item) + 2;
    if (block.table) count += tableCount(*block.table);
  }
  return count;
}

JSONValue DocumentOutline::jsonValue() const {
  try {
    return encodedValue(*this);
  } catch (const CodingError&) {
    return JSONValue();
  }
}

std::optional<DocumentOutline> DocumentOutline::fromJSON(const JSONValue& value) {
  try {
    return decoded<DocumentOutline>(value);
  } catch (const CodingError&) {
    return std::nullopt;
  }
}

void encode(Encoder& encoder, const DocumentOutline::Block& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("kind", value.kind);
    o.field("text", value.text);
    o.field("items", value.items);
    o.field("table", value.table);
  });
}

void decode(const Decoder& decoder, DocumentOutline::Block& value) {
  const auto o = decoder.object();
  value.kind = o.get<DocumentOutline::Block::Kind>("kind");
  value.text = o.get<std::string>("text");
  value.items = o.get<std::vector<std::string>>("items");
  value.table = o.get<std::optional<DataTable>>("table");
}

void encode(Encoder& encoder, const DocumentOutline& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("title", value.title);
    o.field("subtitle", value.subtitle);
    o.field("blocks", value.blocks);
    o.field("kind", value.kind);
  });
}

void decode(const Decoder& decoder, DocumentOutline& value) {
  const auto o = decoder.object();
  value.title = o.get<std::string>("title");
  value.subtitle = o.get<std::string>("subtitle");
  value.blocks = o.get<std::vector<DocumentOutline::Block>>("blocks");
  value.kind = o.get<std::string>("kind");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::DocumentOutline::Block>::operator()(
    const ostrin::DocumentOutline::Block& value) const noexcept {
  return ostrin::hashFields(value.kind, value.text, value.items, value.table);
}

std::size_t std::hash<ostrin::DocumentOutline>::operator()(const ostrin::DocumentOutline& value) const noexcept {
  return ostrin::hashFields(value.title, value.subtitle, value.blocks, value.kind);
}
