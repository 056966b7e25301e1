#include "OstrinSpec/Coding/PrettyJSON.hpp"

#include "OstrinSpec/Coding/JSONValue.hpp"

namespace ostrin {
namespace {

void writePretty(const JSONValue& value, std::size_t depth, std::string& out) {
  const std::string inner(2 * (depth + 1), ' ');
  if (const JSONValue::Array* array = value.arrayValue(); array && !array->empty()) {
    out += "[\n";
    for (std::size_t i = 0; i < array->size(); ++i) {
      out += inner;
      writePretty((*array)[i], depth + 1, out);
      out += i + 1 < array->size() ? ",\n" : "\n";
    }
    out += std::string(2 * depth, ' ') + "]";
  } else if (const JSONValue::Object* object = value.objectValue(); object && !object->empty()) {
    out += "{\n";
    std::size_t left = object->size();
    for (const auto& [key, member] : *object) {
      out += inner + JSONValue(key).jsonText() + " : ";
      writePretty(member, depth + 1, out);
      out += --left > 0 ? ",\n" : "\n";
    }
    out += std::string(2 * depth, ' ') + "}";
  } else {
    out += value.jsonText();
  }
}

}  // namespace

std::string prettyJSONText(const JSONValue& value) {
  std::string out;
  writePretty(value, 0, out);
  return out;
}

}  // namespace ostrin
