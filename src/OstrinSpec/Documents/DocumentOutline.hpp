#pragma once
// The outline a document writer is asked to lay out: a title, a subtitle and
// blocks of headings, paragraphs, bullets, tables and notes. Readers of
// requests build outlines and hand them to the writer as the JSON value of a
// tool call's "outline" argument.

#include "OstrinSpec/Tools/DataTable.hpp"
#include "OstrinSpec/Coding/JSONValue.hpp"
#include "OstrinSpec/Coding/RawValues.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostrin {

struct DocumentOutline {
  struct Block {
    enum class Kind { heading, paragraph, bullets, table, note };

    Kind kind = Kind::paragraph;
    // The text of a heading, paragraph or note; empty for bullets and tables.
    std::string text;
    // The items of a bulleted list; empty for the other kinds.
    std::vector<std::string> items;
    // The table of a table block.
    std::optional<DataTable> table;

    static Block heading(std::string text) { return Block{Kind::heading, std::move(text), {}, std::nullopt}; }
    static Block paragraph(std::string text) { return Block{Kind::paragraph, std::move(text), {}, std::nullopt}; }
    static Block note(std::string text) { return Block{Kind::note, std::move(text), {}, std::nullopt}; }
    static Block bullets(std::vector<std::string> items) {
      return Block{Kind::bullets, {}, std::move(items), std::nullopt};
    }
    static Block tableBlock(DataTable table) { return Block{Kind::table, {}, {}, std::move(table)}; }

    bool operator==(const Block&) const = default;
  };

  std::string title;
  // A line under the title; may be empty.
  std::string subtitle;
  // The body, in reading order.
  std::vector<Block> blocks;
  // What the document is ("a report", "an expense report"…); for an expense
  // report the writer states the total of its first table.
  std::string kind;

  // The tables of the table blocks, in block order.
  std::vector<DataTable> tables() const;
  // The length in user-perceived characters: title and subtitle, each
  // block's text, each item and 2, and each table as lines (column names,
  // rows, total) of cells joined by two spaces, each line and 1.
  std::int64_t characterCount() const;

  // The outline as a JSON object; the null value when it cannot be coded.
  JSONValue jsonValue() const;
  // The outline a JSON value holds; none when it does not decode as one.
  static std::optional<DocumentOutline> fromJSON(const JSONValue& value);

  bool operator==(const DocumentOutline&) const = default;
};

template <>
struct RawValues<DocumentOutline::Block::Kind> {
  static constexpr std::array<std::string_view, 5> texts{"heading", "paragraph", "bullets", "table", "note"};
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const DocumentOutline::Block& value);
void decode(const Decoder& decoder, DocumentOutline::Block& value);
void encode(Encoder& encoder, const DocumentOutline& value);
void decode(const Decoder& decoder, DocumentOutline& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::DocumentOutline::Block> {
  std::size_t operator()(const ostrin::DocumentOutline::Block& value) const noexcept;
};
template <>
struct std::hash<ostrin::DocumentOutline> {
  std::size_t operator()(const ostrin::DocumentOutline& value) const noexcept;
};
