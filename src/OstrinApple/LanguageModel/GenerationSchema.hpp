#pragma once
// The constraint a guided answer is generated under, in the form the model
// server takes: a JSON Schema with every choice set and object named and every
// nested schema written in place. Properties keep their order, which is the
// order in which the model writes them.

#include "OstrinSpec/Coding/Box.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ostrin {
class Encoder;
}

namespace ostrin::apple {

struct GenerationSchema {
  struct Property;

  // One of the choices, as text.
  struct AnyOf {
    std::string name;
    std::vector<std::string> choices;
    bool operator==(const AnyOf&) const = default;
  };
  struct Array {
    Box<GenerationSchema> item;
    std::optional<std::int64_t> minimumElements;
    std::optional<std::int64_t> maximumElements;
    bool operator==(const Array&) const = default;
  };
  struct Object {
    std::string name;
    std::vector<Property> properties;
    bool operator==(const Object&) const;
  };
  // A value of a plain type, with nothing more said about it.
  enum class Generable { text, wholeNumber, number, boolean };

  std::variant<AnyOf, Array, Object, Generable> form;

  bool operator==(const GenerationSchema&) const = default;
};

struct GenerationSchema::Property {
  std::string name;
  std::optional<std::string> description;
  GenerationSchema schema;
  bool isOptional = false;

  bool operator==(const Property&) const = default;
};

inline bool GenerationSchema::Object::operator==(const Object& other) const {
  return name == other.name && properties == other.properties;
}

// The JSON Schema: a name is its "title"; an object allows no other members.
void encode(Encoder& encoder, const GenerationSchema& schema);

}  // namespace ostrin::apple
