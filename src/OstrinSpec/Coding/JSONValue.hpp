#pragma once
// Any JSON value held in memory: tool-call arguments, tool data, the model's
// guided answers, the payloads of domain undo steps. Numbers are doubles, as
// in JSON itself, so integers are exact only within ±2^53: identifiers that
// can be larger (inodes, process start times, 64-bit ids) travel as text.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace ostrin {

class JSONValue {
 public:
  using Array = std::vector<JSONValue>;
  // Key order carries no meaning; the map keeps keys sorted, which is also the
  // order jsonText writes them in.
  using Object = std::map<std::string, JSONValue, std::less<>>;
  struct Null {
    bool operator==(const Null&) const = default;
  };
  enum class Kind { boolean, number, string, array, object, null };

  JSONValue() = default;
  JSONValue(std::nullptr_t) {}                       // NOLINT: literal conversions by design
  JSONValue(bool value) : value_(value) {}           // NOLINT
  JSONValue(double value) : value_(value) {}         // NOLINT
  template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>)
  JSONValue(I value) : value_(static_cast<double>(value)) {}  // NOLINT
  JSONValue(char value) : value_(std::string(1, value)) {}  // NOLINT
  JSONValue(const char* value) : value_(std::string(value)) {}  // NOLINT
  JSONValue(std::string value) : value_(std::move(value)) {}    // NOLINT
  JSONValue(std::string_view value) : value_(std::string(value)) {}  // NOLINT
  JSONValue(Array value) : value_(std::move(value)) {}          // NOLINT
  JSONValue(Object value) : value_(std::move(value)) {}         // NOLINT

  // A list literal: JSONValue::array({1, "two", nullptr}).
  static JSONValue array(std::initializer_list<JSONValue> elements);
  // A key-value literal; a key given twice keeps the later value.
  static JSONValue object(std::initializer_list<std::pair<std::string, JSONValue>> members);

  // Reads one JSON document (whitespace around it allowed). Throws CodingError
  // with a sentence saying what is wrong and where.
  static JSONValue parse(std::string_view text);

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  bool isNull() const { return kind() == Kind::null; }
  std::optional<bool> boolValue() const;
  std::optional<double> numberValue() const;
  const std::string* stringValue() const;
  const Array* arrayValue() const;
  const Object* objectValue() const;

  // The member under key when this is an object; none otherwise.
  const JSONValue* member(std::string_view key) const;
  // A number rounded half away from zero to a 64-bit integer; none for any
  // other kind, NaN, or a number outside the 64-bit range.
  std::optional<std::int64_t> intValue() const;
  // Compact JSON with object keys in ascending order and "/" unescaped;
  // "null" when the value cannot be written (NaN, infinity, invalid UTF-8).
  std::string jsonText() const;

  // Structural equality; numbers compare as doubles, so NaN is not equal to itself.
  bool operator==(const JSONValue&) const = default;

 private:
  std::variant<bool, double, std::string, Array, Object, Null> value_{Null{}};
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const JSONValue& value);
void decode(const Decoder& decoder, JSONValue& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::JSONValue> {
  std::size_t operator()(const ostrin::JSONValue& value) const noexcept;
};
