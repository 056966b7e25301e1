#pragma once
// The report of a document file the writer wrote, handed to later steps of
// the same run (filing, mail, document work) as a "document" record.

#include "OstrinSpec/Documents/DocumentFormat.hpp"
#include "OstrinSpec/Runs/EarlierResult.hpp"
#include "OstrinSpec/Coding/JSONValue.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostrin {

struct WrittenDocument {
  // Absolute path of the file written.
  std::string path;
  DocumentFormat format = DocumentFormat::pdf;
  std::string title;
  // The outline's kind.
  std::string kind;
  std::int64_t pages = 0;
  // Size of the file.
  std::int64_t bytes = 0;
  // SHA-256 of the file as written: 64 lowercase hexadecimal digits.
  std::string sha256;
  // The total an expense report states, as text; none for other documents.
  std::optional<std::string> total;

  // The record as a JSON object; the null value when it cannot be coded.
  JSONValue jsonValue() const;
  // The record a JSON value holds; none when it does not decode as one.
  static std::optional<WrittenDocument> fromJSON(const JSONValue& value);
  // The documents earlier steps handed on in "document" entries, in order,
  // repeats kept; items that do not decode are left out.
  static std::vector<WrittenDocument> fromPayload(const std::vector<EarlierResult>& earlier);

  bool operator==(const WrittenDocument&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const WrittenDocument& value);
void decode(const Decoder& decoder, WrittenDocument& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::WrittenDocument> {
  std::size_t operator()(const ostrin::WrittenDocument& value) const noexcept;
};
