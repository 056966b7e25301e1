#include "OstrinSpec/Files/SearchResult.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace ostrin {
namespace {

// The pieces of a text between Unicode white space (line breaks included).
std::vector<std::string> piecesBetweenWhiteSpace(std::string_view text) {
  std::vector<std::string> pieces;
  std::string current;
  const auto length = static_cast<int32_t>(text.size());
  for (int32_t at = 0; at < length;) {
    const int32_t start = at;
    UChar32 c = 0;
    U8_NEXT(text.data(), at, length, c);
    if (c >= 0 && u_isUWhiteSpace(c)) {
      if (!current.empty()) pieces.push_back(std::move(current));
      current.clear();
    } else {
      current.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(at - start)));
    }
  }
  if (!current.empty()) pieces.push_back(std::move(current));
  return pieces;
}

}  // namespace

ParsedSearch ParsedSearch::plainWords(std::string_view text) {
  ParsedSearch parsed;
  parsed.query.terms = piecesBetweenWhiteSpace(text);
  parsed.query.sort = FileQuery::Sort::relevance;
  parsed.query.dateField = FileQuery::DateField::any;
  parsed.query.limit = 200;
  if (!parsed.query.terms.empty()) {
    std::string joined;
    for (const auto& term : parsed.query.terms) {
      if (!joined.empty()) joined += ' ';
      joined += term;
    }
    parsed.chips.push_back(Chip{"Words", joined});
  }
  parsed.source = DecisionRecord::Source::rule;
  parsed.milliseconds = 0;
  return parsed;
}

void encode(Encoder& encoder, const ParsedSearch& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("query", value.query);
    o.field("chips", value.chips);
    o.field("source", value.source);
    o.field("milliseconds", value.milliseconds);
  });
}

void decode(const Decoder& decoder, ParsedSearch& value) {
  const auto o = decoder.object();
  value.query = o.get<FileQuery>("query");
  value.chips = o.get<std::vector<Chip>>("chips");
  value.source = o.get<DecisionRecord::Source>("source");
  value.milliseconds = o.get<std::int64_t>("milliseconds");
}

void encode(Encoder& encoder, const SearchResult& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("parsed", value.parsed);
    o.field("items", value.items);
    o.field("total", value.total);
    o.field("note", value.note);
  });
}

void decode(const Decoder& decoder, SearchResult& value) {
  const auto o = decoder.object();
  value.parsed = o.get<ParsedSearch>("parsed");
  value.items = o.get<std::vector<FileItem>>("items");
  value.total = o.get<std::int64_t>("total");
  value.note = o.get<std::optional<std::string>>("note");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::ParsedSearch>::operator()(const ostrin::ParsedSearch& value) const noexcept {
  return ostrin::hashFields(value.query, value.chips, value.source, value.milliseconds);
}

std::size_t std::hash<ostrin::SearchResult>::operator()(const ostrin::SearchResult& value) const noexcept {
  return ostrin::hashFields(value.parsed, value.items, value.total, value.note);
}
