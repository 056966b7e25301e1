#include "OstrinSpec/Network/WebText.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

#include <chrono>
#include <cstdio>

namespace ostrin {

namespace {

template <class T>
JSONValue asJSON(const T& value) {
  try {
    Encoder encoder;
    encodeValue(encoder, value);
    return JSONValue::parse(encoder.text());
  } catch (const CodingError&) {
    return JSONValue();
  }
}

template <class T>
std::optional<T> fromJSONValue(const JSONValue& value) {
  try {
    return decodeValue<T>(Decoder(value));
  } catch (const CodingError&) {
    return std::nullopt;
  }
}

template <class T>
std::vector<T> carriedOf(std::string_view kind, const std::vector<EarlierResult>& earlier) {
  std::vector<T> out;
  for (const auto& [records, result] : EarlierResult::recordsOfKind(kind, earlier)) {
    for (const JSONValue& item : records.items) {
      if (auto read = fromJSONValue<T>(item)) out.push_back(std::move(*read));
    }
  }
  return out;
}

}  // namespace

std::string WebText::readStamp(Date instant) {
  const auto whole = std::chrono::floor<std::chrono::seconds>(instant);
  const auto day = std::chrono::floor<std::chrono::days>(whole);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss time{whole - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

JSONValue WebText::json() const { return asJSON(*this); }
std::optional<WebText> WebText::fromJSON(const JSONValue& value) { return fromJSONValue<WebText>(value); }
std::vector<WebText> WebText::carried(const std::vector<EarlierResult>& earlier) {
  return carriedOf<WebText>(webTextLabel, earlier);
}

JSONValue Evidence::json() const { return asJSON(*this); }
std::optional<Evidence> Evidence::fromJSON(const JSONValue& value) { return fromJSONValue<Evidence>(value); }
std::vector<Evidence> Evidence::carried(const std::vector<EarlierResult>& earlier) {
  return carriedOf<Evidence>(evidenceLabel, earlier);
}

void encode(Encoder& encoder, const WebText& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("title", value.title);
    o.field("address", value.address);
    o.field("publisher", value.publisher);
    o.field("part", value.part);
    o.field("text", value.text);
    o.field("read", value.read);
    o.field("description", value.description);
  });
}

void decode(const Decoder& decoder, WebText& value) {
  const auto o = decoder.object();
  value.title = o.get<std::string>("title");
  value.address = o.get<std::string>("address");
  value.publisher = o.get<std::string>("publisher");
  value.part = o.get<WebText::Part>("part");
  value.text = o.get<std::string>("text");
  value.read = o.get<std::string>("read");
  value.description = o.get<std::string>("description");
}

void encode(Encoder& encoder, const Evidence& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("quote", value.quote);
    o.field("topic", value.topic);
    o.field("title", value.title);
    o.field("address", value.address);
    o.field("publisher", value.publisher);
    o.field("part", value.part);
    o.field("read", value.read);
    o.field("position", value.position);
  });
}

void decode(const Decoder& decoder, Evidence& value) {
  const auto o = decoder.object();
  value.quote = o.get<std::string>("quote");
  value.topic = o.get<std::string>("topic");
  value.title = o.get<std::string>("title");
  value.address = o.get<std::string>("address");
  value.publisher = o.get<std::string>("publisher");
  value.part = o.get<WebText::Part>("part");
  value.read = o.get<std::string>("read");
  value.position = o.get<std::int64_t>("position");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::WebText>::operator()(const ostrin::WebText& value) const noexcept {
  return ostrin::hashFields(value.title, value.address, value.publisher, value.part, value.text, value.read,
                            value.description);
}

std::size_t std::hash<ostrin::Evidence>::operator()(const ostrin::Evidence& value) const noexcept {
  return ostrin::hashFields(value.quote, value.topic, value.title, value.address, value.publisher, value.part,
                            value.read, value.position);
}
