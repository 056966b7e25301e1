#include "OstrinApple/LanguageModel/GuidedSchema.hpp"

#include "OstrinSpec/Coding/CodingError.hpp"
#include "OstrinSpec/Model/ModelError.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ostrin::apple {
namespace {

[[noreturn]] void reject(const std::string& path, std::string_view what) {
  throw ModelError::malformed(path + " is not " + std::string(what));
}

Schema wrapper(const Schema& schema) {
  return Schema::object("Answer", {Schema::Field{"answer", "", schema, false}});
}

}  // namespace

GuidedSchema::GuidedSchema(Schema schema)
    : schema(std::move(schema)), isWrapped(!this->schema.is<Schema::Object>()) {
  Names names;
  generation = dynamicSchema(isWrapped ? wrapper(this->schema) : this->schema, "Answer", names);
}

JSONValue GuidedSchema::answer(std::string_view content) const {
  const JSONValue value = jsonValue(content);
  if (!isWrapped) return check(value, schema, "response");
  const JSONValue* inner = value.member("answer");
  if (inner == nullptr) throw ModelError::malformed("response is missing");
  return check(*inner, schema, "response");
}

GenerationSchema GuidedSchema::dynamicSchema(const Schema& schema, const std::string& name, Names& names) {
  if (const auto* choice = schema.as<Schema::Choice>()) {
    return {GenerationSchema::AnyOf{uniqueName(name, schema, names), choice->options}};
  }
  if (const auto* array = schema.as<Schema::Array>()) {
    return {GenerationSchema::Array{dynamicSchema(*array->element, name + "_item", names), array->min, array->max}};
  }
  if (const auto* object = schema.as<Schema::Object>()) {
    GenerationSchema::Object converted{uniqueName(object->name.empty() ? name : object->name, schema, names), {}};
    for (const auto& field : object->fields) {
      converted.properties.push_back(GenerationSchema::Property{
          field.name, field.description.empty() ? std::nullopt : std::optional<std::string>(field.description),
          dynamicSchema(field.schema, converted.name + "_" + field.name, names), field.isOptional});
    }
    return {std::move(converted)};
  }
  if (schema.is<Schema::String>()) return {GenerationSchema::Generable::text};
  if (schema.is<Schema::Integer>()) return {GenerationSchema::Generable::wholeNumber};
  if (schema.is<Schema::Number>()) return {GenerationSchema::Generable::number};
  return {GenerationSchema::Generable::boolean};
}

std::string GuidedSchema::uniqueName(const std::string& base, const Schema& schema, Names& names) {
  std::string candidate = base;
  for (int number = 2;; ++number) {
    const auto known = names.find(candidate);
    if (known == names.end() || known->second == schema) break;
    candidate = base + "_" + std::to_string(number);
  }
  names.insert_or_assign(candidate, schema);
  return candidate;
}

JSONValue GuidedSchema::jsonValue(std::string_view content) {
  try {
    return JSONValue::parse(content);
  } catch (const CodingError& error) {
    throw ModelError::malformed(error.what());
  }
}

JSONValue GuidedSchema::check(const JSONValue& value, const Schema& schema, const std::string& path) {
  if (const auto* choice = schema.as<Schema::Choice>()) {
    const std::string* text = value.stringValue();
    if (text == nullptr || std::find(choice->options.begin(), choice->options.end(), *text) == choice->options.end()) {
      reject(path, "one of the allowed choices");
    }
    return value;
  }
  if (const auto* array = schema.as<Schema::Array>()) {
    const auto* elements = value.arrayValue();
    if (elements == nullptr) reject(path, "a list");
    const auto count = static_cast<std::int64_t>(elements->size());
    if ((array->min && count < *array->min) || (array->max && count > *array->max)) {
      throw ModelError::malformed(path + " has " + std::to_string(count) + " items, outside the allowed count");
    }
    JSONValue::Array accepted;
    for (std::size_t index = 0; index < elements->size(); ++index) {
      accepted.push_back(check((*elements)[index], *array->element, path + "[" + std::to_string(index) + "]"));
    }
    return accepted;
  }
  if (const auto* object = schema.as<Schema::Object>()) {
    if (value.objectValue() == nullptr) reject(path, "an object");
    JSONValue::Object accepted;
    for (const auto& field : object->fields) {
      const std::string fieldPath = path + "." + field.name;
      const JSONValue* member = value.member(field.name);
      if (member == nullptr || member->isNull()) {
        if (field.isOptional) continue;
        throw ModelError::malformed(fieldPath + " is missing");
      }
      accepted.insert_or_assign(field.name, check(*member, field.schema, fieldPath));
    }
    return accepted;
  }
  if (schema.is<Schema::String>()) {
    if (value.stringValue() == nullptr) reject(path, "text");
    return value;
  }
  const auto number = value.numberValue();
  const bool finite = number && std::isfinite(*number);
  if (schema.is<Schema::Integer>()) {
    if (!finite || std::round(*number) != *number) reject(path, "a whole number");
    return value;
  }
  if (schema.is<Schema::Number>()) {
    if (!finite) reject(path, "a number");
    return value;
  }
  if (!value.boolValue()) reject(path, "true or false");
  return value;
}

}  // namespace ostrin::apple
