#include "OstrinApple/LanguageModel/GenerationSchema.hpp"

#include "OstrinSpec/Coding/Coding.hpp"

#include <string_view>

namespace ostrin::apple {
namespace {

void writeMembers(Encoder& encoder, const GenerationSchema& schema);

void writeProperty(Encoder& encoder, const GenerationSchema::Property& property) {
  encoder.key(property.name);
  encoder.beginObject();
  if (property.description) {
    encoder.key("description");
    encoder.string(*property.description);
  }
  writeMembers(encoder, property.schema);
  encoder.endObject();
}

void writeMembers(Encoder& encoder, const GenerationSchema& schema) {
  ObjectEncoder members(encoder);
  if (const auto* anyOf = std::get_if<GenerationSchema::AnyOf>(&schema.form)) {
    members.field("title", anyOf->name).field("type", std::string_view("string")).field("enum", anyOf->choices);
  } else if (const auto* array = std::get_if<GenerationSchema::Array>(&schema.form)) {
    members.field("type", std::string_view("array")).field("items", array->item);
    members.field("minItems", array->minimumElements).field("maxItems", array->maximumElements);
  } else if (const auto* object = std::get_if<GenerationSchema::Object>(&schema.form)) {
    members.field("title", object->name).field("type", std::string_view("object"));
    encoder.key("properties");
    encoder.beginObject();
    for (const auto& property : object->properties) writeProperty(encoder, property);
    encoder.endObject();
    std::vector<std::string> required;
    for (const auto& property : object->properties) {
      if (!property.isOptional) required.push_back(property.name);
    }
    members.field("required", required).field("additionalProperties", false);
  } else {
    switch (std::get<GenerationSchema::Generable>(schema.form)) {
      case GenerationSchema::Generable::text:
        members.field("type", std::string_view("string"));
        break;
      case GenerationSchema::Generable::wholeNumber:
        members.field("type", std::string_view("integer"));
        break;
      case GenerationSchema::Generable::number:
        members.field("type", std::string_view("number"));
        break;
      case GenerationSchema::Generable::boolean:
        members.field("type", std::string_view("boolean"));
        break;
    }
  }
}

}  // namespace

void encode(Encoder& encoder, const GenerationSchema& schema) {
  encoder.beginObject();
  writeMembers(encoder, schema);
  encoder.endObject();
}

}  // namespace ostrin::apple
