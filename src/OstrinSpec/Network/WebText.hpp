#pragma once
// Text taken from the web, and quotes taken from such text, as they travel
// between the steps of a run inside typed records: where each came from, when
// it was read and which part of its source it is.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Coding/JSONValue.hpp"
#include "OstrinSpec/Coding/RawValues.hpp"
#include "OstrinSpec/Runs/EarlierResult.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {

// The kind of the records that carry web texts, and of those that carry quotes.
inline constexpr std::string_view webTextLabel = "web text";
inline constexpr std::string_view evidenceLabel = "evidence";

struct WebText {
  // Which part of a source a text is.
  enum class Part { opening, entry, page };

  std::string title;
  std::string address;
  std::string publisher;
  Part part = Part::page;
  std::string text;
  // When it was read, as a read stamp.
  std::string read;
  // A short description line; may be empty.
  std::string description;

  bool operator==(const WebText&) const = default;

  // "yyyy-MM-ddTHH:mm:ssZ" in UTC, to the whole second.
  static std::string readStamp(Date instant);
  // The text as a JSON value; null when it cannot be written.
  JSONValue json() const;
  static std::optional<WebText> fromJSON(const JSONValue& value);
  // Every web text the earlier results carry, in order; items that do not
  // read are passed over.
  static std::vector<WebText> carried(const std::vector<EarlierResult>& earlier);
};

template <>
struct RawValues<WebText::Part> {
  static constexpr std::array<std::string_view, 3> texts{"opening", "entry", "page"};
};

// One quote taken from a web text.
struct Evidence {
  std::string quote;
  std::string topic;
  std::string title;
  std::string address;
  std::string publisher;
  WebText::Part part = WebText::Part::page;
  std::string read;
  std::int64_t position = 0;

  bool operator==(const Evidence&) const = default;

  JSONValue json() const;
  static std::optional<Evidence> fromJSON(const JSONValue& value);
  static std::vector<Evidence> carried(const std::vector<EarlierResult>& earlier);
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const WebText& value);
void decode(const Decoder& decoder, WebText& value);
void encode(Encoder& encoder, const Evidence& value);
void decode(const Decoder& decoder, Evidence& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::WebText> {
  std::size_t operator()(const ostrin::WebText& value) const noexcept;
};
template <>
struct std::hash<ostrin::Evidence> {
  std::size_t operator()(const ostrin::Evidence& value) const noexcept;
};
