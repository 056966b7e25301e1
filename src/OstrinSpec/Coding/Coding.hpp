#pragma once
// The one JSON coding of records that are stored or exchanged.
//
// A record codes through two free functions found by argument-dependent lookup:
//
//   void encode(Encoder& e, const Change& c) {
//     e.object([&](ObjectEncoder& o) {
//       o.field("id", c.id);
//       o.field("from", c.from);  // an absent optional is left out
//     });
//   }
//   void decode(const Decoder& d, Change& c) {
//     auto o = d.object();
//     c.id = o.get<UUID>("id");                              // required
//     c.from = o.get<std::optional<std::string>>("from");    // missing or null: none
//     c.sources = o.getOr<std::vector<Source>>("sources", {});  // older data may lack it
//   }
//
// The rules every record follows:
// - Keys are written in field order; an absent optional is left out, and reads
//   as none when missing or null. Keys a record does not know are ignored.
// - An enumeration without payloads codes as its raw text (see RawValues.hpp);
//   a text that names no case fails.
// - An enumeration with payloads codes as an object with one key, the case
//   name, holding an object of the payload's labels ("_0" for an unlabelled
//   one). Decoding counts only keys that name a case and fails with "Invalid
//   number of keys found, expected one." unless exactly one does.
// - Dates are ISO-8601 texts in UTC with as many fraction digits as needed
//   (up to nanoseconds, so a date reads back equal): "2026-12-17T11:05:36.5Z".
//   Reading also takes an offset instead of "Z".
// - Bytes (std::vector<std::uint8_t>) are standard Base64 texts with padding.
// - Numbers are doubles (see JSONValue.hpp): whole numbers beyond ±2^53 do not
//   survive, so such identifiers are coded as text.
// - A wrong type, a missing key or an unknown raw text fails with a
//   CodingError whose sentence names the key.
// - Writing fails with a CodingError on NaN, infinity or invalid UTF-8, so
//   nothing half-valid is ever stored.

#include "OstrinSpec/Coding/Box.hpp"
#include "OstrinSpec/Coding/CodingError.hpp"
#include "OstrinSpec/Coding/JSONValue.hpp"
#include "OstrinSpec/Coding/RawValues.hpp"
#include "OstrinSpec/Coding/UUID.hpp"

#include <chrono>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace ostrin {

using Date = std::chrono::system_clock::time_point;

class ObjectEncoder;

// Writes compact JSON text, in the order values are given.
class Encoder {
 public:
  void null();
  void boolean(bool value);
  void number(double value);
  void integer(std::int64_t value);
  void unsignedInteger(std::uint64_t value);
  void string(std::string_view value);

  template <class Body>
  void array(Body&& body) {
    beginArray();
    body(*this);
    endArray();
  }
  template <class Body>
  void object(Body&& body);
  // One case of an enumeration with payloads: {"name": {payload labels}}.
  template <class Body>
  void oneCase(std::string_view name, Body&& body);

  const std::string& text() const { return out_; }
  std::string takeText() { return std::move(out_); }

  // Lower-level form of array and object, for writers that stream.
  void beginArray();
  void endArray();
  void beginObject();
  void key(std::string_view key);
  void endObject();

 private:
  void beforeValue();

  std::string out_;
  // Per open array or object: whether a value has been written in it yet.
  std::vector<bool> hasValue_;
  bool afterKey_ = false;
};

class ObjectDecoder;

// Reads a value of a parsed document, remembering where it sits so that a
// failure can say which key is wrong.
class Decoder {
 public:
  explicit Decoder(const JSONValue& value, std::string path = {})
      : value_(&value), path_(std::move(path)) {}

  const JSONValue& value() const { return *value_; }
  const std::string& path() const { return path_; }
  // Throws a CodingError: problem, then where it is.
  [[noreturn]] void fail(std::string_view problem) const;

  bool isNull() const { return value_->isNull(); }
  bool boolean() const;
  double number() const;
  const std::string& string() const;
  std::int64_t integer() const;
  std::uint64_t unsignedInteger() const;
  const JSONValue::Array& array() const;
  Decoder element(std::size_t index) const;
  ObjectDecoder object() const;

  // For an enumeration with payloads: the one key of this object that names
  // one of the cases, and a decoder of its payload.
  std::pair<std::string_view, Decoder> oneCase(std::initializer_list<std::string_view> cases) const;

 private:
  const JSONValue* value_;
  std::string path_;
};

class ObjectDecoder {
 public:
  ObjectDecoder(const JSONValue::Object& members, std::string path)
      : members_(&members), path_(std::move(path)) {}

  bool has(std::string_view key) const { return find(key) != nullptr; }
  // The value under key, which must be present (it may be null).
  Decoder at(std::string_view key) const;
  // A required field; when T is an optional, a missing key or null gives none.
  template <class T>
  T get(std::string_view key) const;
  // A field older data may lack: missing or null gives the fallback.
  template <class T>
  T getOr(std::string_view key, T fallback) const;

 private:
  const JSONValue* find(std::string_view key) const;
  std::string keyPath(std::string_view key) const;

  const JSONValue::Object* members_;
  std::string path_;
};

// The built-in codings, beside those that records declare next to themselves.
void encode(Encoder& encoder, const UUID& value);
void decode(const Decoder& decoder, UUID& value);
void encode(Encoder& encoder, const Date& value);
void decode(const Decoder& decoder, Date& value);
std::string isoDateText(Date date);
std::optional<Date> dateFromISOText(std::string_view text);
void encode(Encoder& encoder, const std::vector<std::uint8_t>& value);
void decode(const Decoder& decoder, std::vector<std::uint8_t>& value);
std::string base64Text(const std::vector<std::uint8_t>& bytes);
// None unless the text is standard Base64 with its padding and nothing else.
std::optional<std::vector<std::uint8_t>> bytesFromBase64(std::string_view text);

namespace coding {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};
template <class T>
struct IsBox : std::false_type {};
template <class T>
struct IsBox<Box<T>> : std::true_type {};

}  // namespace coding

template <class T>
void encodeValue(Encoder& encoder, const T& value) {
  // Scalars first, so that no implicit conversion (to JSONValue, say) can
  // pick a record's coding for them.
  if constexpr (std::is_same_v<T, bool>) {
    encoder.boolean(value);
  } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
    encoder.string(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    encoder.number(static_cast<double>(value));
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    encoder.integer(value);
  } else if constexpr (std::is_integral_v<T>) {
    encoder.unsignedInteger(value);
  } else if constexpr (requires { encode(encoder, value); }) {
    encode(encoder, value);
  } else if constexpr (HasRawValues<T>) {
    encoder.string(toString(value));
  } else if constexpr (coding::IsOptional<T>::value) {
    if (value) {
      encodeValue(encoder, *value);
    } else {
      encoder.null();
    }
  } else if constexpr (coding::IsBox<T>::value) {
    encodeValue(encoder, *value);
  } else if constexpr (coding::IsVector<T>::value) {
    encoder.beginArray();
    for (const auto& element : value) encodeValue(encoder, element);
    encoder.endArray();
  } else if constexpr (coding::IsStringMap<T>::value) {
    encoder.beginObject();
    for (const auto& [key, element] : value) {
      encoder.key(key);
      encodeValue(encoder, element);
    }
    encoder.endObject();
  } else {
    static_assert(sizeof(T) == 0, "no JSON coding for this type: declare encode(Encoder&, const T&)");
  }
}

template <class T>
T decodeValue(const Decoder& decoder) {
  if constexpr (requires(T& out) { decode(decoder, out); }) {
    T out{};
    decode(decoder, out);
    return out;
  } else if constexpr (std::is_same_v<T, bool>) {
    return decoder.boolean();
  } else if constexpr (std::is_same_v<T, std::string>) {
    return decoder.string();
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(decoder.number());
  } else if constexpr (std::is_integral_v<T>) {
    if constexpr (std::is_signed_v<T>) {
      const std::int64_t wide = decoder.integer();
      if (wide < std::numeric_limits<T>::min() || wide > std::numeric_limits<T>::max()) {
        decoder.fail("holds a number out of range");
      }
      return static_cast<T>(wide);
    } else {
      const std::uint64_t wide = decoder.unsignedInteger();
      if (wide > std::numeric_limits<T>::max()) decoder.fail("holds a number out of range");
      return static_cast<T>(wide);
    }
  } else if constexpr (HasRawValues<T>) {
    const std::string& text = decoder.string();
    if (auto value = fromString<T>(text)) return *value;
    decoder.fail("holds \"" + text + "\", which is not one of its known values");
  } else if constexpr (coding::IsOptional<T>::value) {
    if (decoder.isNull()) return std::nullopt;
    return decodeValue<typename T::value_type>(decoder);
  } else if constexpr (coding::IsBox<T>::value) {
    return T(decodeValue<std::remove_cvref_t<decltype(*std::declval<T>())>>(decoder));
  } else if constexpr (coding::IsVector<T>::value) {
    const auto& elements = decoder.array();
    T out;
    out.reserve(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
      out.push_back(decodeValue<typename T::value_type>(decoder.element(i)));
    }
    return out;
  } else if constexpr (coding::IsStringMap<T>::value) {
    T out;
    const auto* members = decoder.value().objectValue();
    if (members == nullptr) decoder.object();  // fails with the type sentence
    for (const auto& [key, element] : *members) {
      out.emplace(key, decodeValue<typename T::mapped_type>(
                           Decoder(element, decoder.path().empty() ? key : decoder.path() + "." + key)));
    }
    return out;
  } else {
    static_assert(sizeof(T) == 0, "no JSON coding for this type: declare decode(const Decoder&, T&)");
  }
}

class ObjectEncoder {
 public:
  explicit ObjectEncoder(Encoder& encoder) : encoder_(&encoder) {}

  // Writes key and value; an absent optional is left out.
  template <class T>
  ObjectEncoder& field(std::string_view key, const T& value) {
    if constexpr (coding::IsOptional<T>::value) {
      if (!value) return *this;
    }
    encoder_->key(key);
    encodeValue(*encoder_, value);
    return *this;
  }

  Encoder& encoder() { return *encoder_; }

 private:
  Encoder* encoder_;
};

template <class Body>
void Encoder::object(Body&& body) {
  beginObject();
  ObjectEncoder members(*this);
  body(members);
  endObject();
}

template <class Body>
void Encoder::oneCase(std::string_view name, Body&& body) {
  beginObject();
  key(name);
  object(std::forward<Body>(body));
  endObject();
}

template <class T>
T ObjectDecoder::get(std::string_view key) const {
  const JSONValue* value = find(key);
  if constexpr (coding::IsOptional<T>::value) {
    if (value == nullptr) return std::nullopt;
  } else {
    if (value == nullptr) {
      throw CodingError(path_.empty() ? "The key \"" + std::string(key) + "\" is missing."
                                      : "The key \"" + std::string(key) + "\" is missing at \"" + path_ + "\".",
                        keyPath(key));
    }
  }
  return decodeValue<T>(Decoder(*value, keyPath(key)));
}

template <class T>
T ObjectDecoder::getOr(std::string_view key, T fallback) const {
  const JSONValue* value = find(key);
  if (value == nullptr || value->isNull()) return fallback;
  return decodeValue<T>(Decoder(*value, keyPath(key)));
}

// The whole record as compact JSON text, keys in field order.
template <class T>
std::string encodedText(const T& value) {
  Encoder encoder;
  encodeValue(encoder, value);
  return encoder.takeText();
}

// The record as a JSONValue, for records carried inside JSON payloads.
template <class T>
JSONValue encodedValue(const T& value) {
  return JSONValue::parse(encodedText(value));
}

template <class T>
T decoded(const JSONValue& value) {
  return decodeValue<T>(Decoder(value));
}

// Parses and decodes; throws CodingError.
template <class T>
T decodedFromText(std::string_view text) {
  return decoded<T>(JSONValue::parse(text));
}

}  // namespace ostrin
