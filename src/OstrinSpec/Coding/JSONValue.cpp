#include "OstrinSpec/Coding/JSONValue.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

#include <cmath>

namespace ostrin {

JSONValue JSONValue::array(std::initializer_list<JSONValue> elements) {
  return JSONValue(Array(elements));
}

JSONValue JSONValue::object(std::initializer_list<std::pair<std::string, JSONValue>> members) {
  Object object;
  for (const auto& [key, value] : members) object.insert_or_assign(key, value);
  return JSONValue(std::move(object));
}

std::optional<bool> JSONValue::boolValue() const {
  if (const auto* value = std::get_if<bool>(&value_)) return *value;
  return std::nullopt;
}

std::optional<double> JSONValue::numberValue() const {
  if (const auto* value = std::get_if<double>(&value_)) return *value;
  return std::nullopt;
}

const std::string* JSONValue::stringValue() const {
  return std::get_if<std::string>(&value_);
}

const JSONValue::Array* JSONValue::arrayValue() const {
  return std::get_if<Array>(&value_);
}

const JSONValue::Object* JSONValue::objectValue() const {
  return std::get_if<Object>(&value_);
}

const JSONValue* JSONValue::member(std::string_view key) const {
  const auto* members = objectValue();
  if (members == nullptr) return nullptr;
  const auto it = members->find(key);
  return it == members->end() ? nullptr : &it->second;
}

std::optional<std::int64_t> JSONValue::intValue() const {
  const auto number = numberValue();
  if (!number) return std::nullopt;
  // Half away from zero, with the largest double below one half so that
  // 0.49999999999999994 itself does not round up.
  constexpr double justBelowHalf = 0.49999999999999994;
  const double x = *number;
  const double r = std::signbit(x) ? std::trunc(x - justBelowHalf) : std::trunc(x + justBelowHalf);
  if (std::isnan(r) || r < -9223372036854775808.0 || r >= 9223372036854775808.0) return std::nullopt;
  return static_cast<std::int64_t>(r);
}

std::string JSONValue::jsonText() const {
  try {
    Encoder encoder;
    encode(encoder, *this);
    return encoder.takeText();
  } catch (const CodingError&) {
    return "null";
  }
}

void encode(Encoder& encoder, const JSONValue& value) {
  switch (value.kind()) {
    case JSONValue::Kind::boolean: encoder.boolean(*value.boolValue()); return;
    case JSONValue::Kind::number: encoder.number(*value.numberValue()); return;
    case JSONValue::Kind::string: encoder.string(*value.stringValue()); return;
    case JSONValue::Kind::array:
      encoder.beginArray();
      for (const auto& element : *value.arrayValue()) encode(encoder, element);
      encoder.endArray();
      return;
    case JSONValue::Kind::object:
      // The map is sorted by key, so members come out in ascending key order.
      encoder.beginObject();
      for (const auto& [key, member] : *value.objectValue()) {
        encoder.key(key);
        encode(encoder, member);
      }
      encoder.endObject();
      return;
    case JSONValue::Kind::null: encoder.null(); return;
  }
}

void decode(const Decoder& decoder, JSONValue& value) {
  value = decoder.value();
}

}  // namespace ostrin

std::size_t std::hash<ostrin::JSONValue>::operator()(const ostrin::JSONValue& value) const noexcept {
  using Kind = ostrin::JSONValue::Kind;
  std::size_t seed = static_cast<std::size_t>(value.kind());
  switch (value.kind()) {
    case Kind::boolean: ostrin::hashCombine(seed, *value.boolValue() ? 1 : 2); break;
    case Kind::number: {
      // Equal numbers must hash alike: 0.0 and -0.0 are equal.
      const double number = *value.numberValue();
      ostrin::hashCombine(seed, std::hash<double>{}(number == 0 ? 0.0 : number));
      break;
    }
    case Kind::string: ostrin::hashCombine(seed, std::hash<std::string>{}(*value.stringValue())); break;
    case Kind::array:
      for (const auto& element : *value.arrayValue()) ostrin::hashCombine(seed, (*this)(element));
      break;
    case Kind::object:
      for (const auto& [key, member] : *value.objectValue()) {
        ostrin::hashCombine(seed, std::hash<std::string>{}(key));
        ostrin::hashCombine(seed, (*this)(member));
      }
      break;
    case Kind::null: break;
  }
  return seed;
}
