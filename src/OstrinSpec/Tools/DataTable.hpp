#pragma once
// A small table of text cells with named columns, as the table parts make it
// and the document writer lays it out. Tables travel between the steps of a
// run as "table" records.

#include "OstrinSpec/Runs/EarlierResult.hpp"

#include <optional>
#include <string>
#include <vector>

namespace ostrin {

struct DataTable {
  struct Column {
    std::string name;
    // The column holds numbers.
    bool isNumeric = false;

    bool operator==(const Column&) const = default;
  };

  // May be empty.
  std::string title;
  // Left to right.
  std::vector<Column> columns;
  // Top to bottom; one text cell per column.
  std::vector<std::vector<std::string>> rows;
  // A closing row of totals, one cell per column.
  std::optional<std::vector<std::string>> total;
  // A note under the table; may be empty.
  std::string note;

  // The table as plain text: the title, the column names, each row and the
  // total row with cells joined by " | ", then the note when there is one;
  // one line each, no line feed at the end.
  std::string rowsText() const;

  // The tables of the last "table" entry that earlier steps handed on, in
  // order; items that do not decode are left out.
  static std::vector<DataTable> fromPayload(const std::vector<EarlierResult>& earlier);

  bool operator==(const DataTable&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const DataTable::Column& value);
void decode(const Decoder& decoder, DataTable::Column& value);
void encode(Encoder& encoder, const DataTable& value);
void decode(const Decoder& decoder, DataTable& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::DataTable::Column> {
  std::size_t operator()(const ostrin::DataTable::Column& value) const noexcept;
};
template <>
struct std::hash<ostrin::DataTable> {
  std::size_t operator()(const ostrin::DataTable& value) const noexcept;
};
