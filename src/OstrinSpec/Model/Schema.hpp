#pragma once
// The form of a guided answer that the engine asks of the language model. It
// lives only in memory: the model client turns it into the model server's
// constraint and checks answers against it; it is never stored.

#include "OstrinSpec/Coding/Box.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ostrin {

struct Schema {
  struct Field;

  // Exactly one of the listed texts.
  struct Choice {
    std::vector<std::string> options;
    bool operator==(const Choice&) const = default;
  };
  // A list whose elements follow the element schema; min and max bound its length.
  struct Array {
    Box<Schema> element;
    std::optional<std::int64_t> min;
    std::optional<std::int64_t> max;
    bool operator==(const Array&) const = default;
  };
  // An object with the named fields, in the listed order.
  struct Object {
    std::string name;
    std::vector<Field> fields;
    bool operator==(const Object&) const;
  };
  struct String {
    bool operator==(const String&) const = default;
  };
  struct Integer {
    bool operator==(const Integer&) const = default;
  };
  struct Number {
    bool operator==(const Number&) const = default;
  };
  struct Boolean {
    bool operator==(const Boolean&) const = default;
  };

  std::variant<Choice, Array, Object, String, Integer, Number, Boolean> value;

  static Schema choice(std::vector<std::string> options) { return {Choice{std::move(options)}}; }
  static Schema array(Schema element, std::optional<std::int64_t> min = std::nullopt,
                      std::optional<std::int64_t> max = std::nullopt) {
    return {Array{std::move(element), min, max}};
  }
  static Schema object(std::string name, std::vector<Field> fields);
  static Schema string() { return {String{}}; }
  static Schema integer() { return {Integer{}}; }
  static Schema number() { return {Number{}}; }
  static Schema boolean() { return {Boolean{}}; }

  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(value);
  }
  template <class Case>
  const Case* as() const {
    return std::get_if<Case>(&value);
  }

  bool operator==(const Schema&) const = default;
};

struct Schema::Field {
  std::string name;
  // What the model is told the field holds.
  std::string description;
  // May be replaced after construction.
  Schema schema;
  bool isOptional = false;

  bool operator==(const Field&) const = default;
};

inline bool Schema::Object::operator==(const Object& other) const {
  return name == other.name && fields == other.fields;
}

inline Schema Schema::object(std::string name, std::vector<Field> fields) {
  return {Object{std::move(name), std::move(fields)}};
}

}  // namespace ostrin

template <>
struct std::hash<ostrin::Schema> {
  std::size_t operator()(const ostrin::Schema& schema) const noexcept;
};
template <>
struct std::hash<ostrin::Schema::Field> {
  std::size_t operator()(const ostrin::Schema::Field& field) const noexcept;
};
