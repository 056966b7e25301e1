#include "OstrinSpec/Tools/DataTable.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {
namespace {

std::string joined(const std::vector<std::string>& cells) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) line += " | ";
    line += cells[i];
  }
  return line;
}

}  // namespace

std::string DataTable::rowsText() const {
  std::vector<std::string> names;
  for (const auto& column : columns) names.push_back(column.name);
  std::string text = title + "\n" + joined(names);
  for (const auto& row : rows) text += "\n" + joined(row);
  if (total) text += "\n" + joined(*total);
  if (!note.empty()) text += "\n" + note;
  return text;
}

std::vector<DataTable> DataTable::fromPayload(const std::vector<EarlierResult>& earlier) {
  const auto entries = EarlierResult::recordsOfKind("table", earlier);
  std::vector<DataTable> tables;
  if (entries.empty()) return tables;
  for (const auto& item : entries.back().first.items) {
    try {
      tables.push_back(decoded<DataTable>(item));
    } catch (const CodingError&) {
      // An item that is not a table is passed over.
    }
  }
  return tables;
}

void encode(Encoder& encoder, const DataTable::Column& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("name", value.name);
    o.field("is_numeric", value.isNumeric);
  });
}

void decode(const Decoder& decoder, DataTable::Column& value) {
  const auto o = decoder.object();
  value.name = o.get<std::string>("name");
  value.isNumeric = o.get<bool>("is_numeric");
}

void encode(Encoder& encoder, const DataTable& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("title", value.title);
    o.field("columns", value.columns);
    o.field("rows", value.rows);
    o.field("total", value.total);
    o.field("note", value.note);
  });
}

void decode(const Decoder& decoder, DataTable& value) {
  const auto o = decoder.object();
  value.title = o.get<std::string>("title");
  value.columns = o.get<std::vector<DataTable::Column>>("columns");
  value.rows = o.get<std::vector<std::vector<std::string>>>("rows");
  value.total = o.get<std::optional<std::vector<std::string>>>("total");
  value.note = o.get<std::string>("note");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::DataTable::Column>::operator()(const ostrin::DataTable::Column& value) const noexcept {
  return ostrin::hashFields(value.name, value.isNumeric);
}

std::size_t std::hash<ostrin::DataTable>::operator()(const ostrin::DataTable& value) const noexcept {
  return ostrin::hashFields(value.title, value.columns, value.rows, value.total, value.note);
}
