#pragma once
// A reading of the person's search words (the query with the chips that show
// how the words were read) and the library's answer to it.

#include "OstrinSpec/Runs/Chip.hpp"
#include "OstrinSpec/Runs/DecisionRecord.hpp"
#include "OstrinSpec/Files/FileItem.hpp"
#include "OstrinSpec/Files/FileQuery.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {

struct ParsedSearch {
  FileQuery query;
  // Label and value pairs that show the person how the words were read.
  std::vector<Chip> chips;
  // Read by code (rule) or by the language model (model).
  DecisionRecord::Source source = DecisionRecord::Source::rule;
  // How long the reading took.
  std::int64_t milliseconds = 0;

  // The words taken as they stand: every piece between white space a search
  // term, nothing else understood; sorted by relevance, at most 200 files,
  // with one "Words" chip when there are terms.
  static ParsedSearch plainWords(std::string_view text);

  bool operator==(const ParsedSearch&) const = default;
};

struct SearchResult {
  ParsedSearch parsed;
  // The files returned, at most the query's limit.
  std::vector<FileItem> items;
  // How many files matched; may be more than the items returned.
  std::int64_t total = 0;
  // A status line, for example that the search was cut short.
  std::optional<std::string> note;

  bool operator==(const SearchResult&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const ParsedSearch& value);
void decode(const Decoder& decoder, ParsedSearch& value);
void encode(Encoder& encoder, const SearchResult& value);
void decode(const Decoder& decoder, SearchResult& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::ParsedSearch> {
  std::size_t operator()(const ostrin::ParsedSearch& value) const noexcept;
};
template <>
struct std::hash<ostrin::SearchResult> {
  std::size_t operator()(const ostrin::SearchResult& value) const noexcept;
};
