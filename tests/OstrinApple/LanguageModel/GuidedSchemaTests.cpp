#include "OstrinApple/LanguageModel/GuidedSchema.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Model/ModelError.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ostrin::apple {
namespace {

using Field = Schema::Field;
using G = GenerationSchema;

// The failure text of a call that must fail as malformed.
template <class Call>
std::string malformedText(Call&& call) {
  try {
    call();
  } catch (const ModelError& error) {
    if (const auto* malformed = error.as<ModelError::Malformed>()) return malformed->text;
    return std::string("not malformed: ") + error.what();
  }
  return "no failure";
}

const Schema step = Schema::object("Step", {Field{"title", "What the step does", Schema::string(), false},
                                            Field{"minutes", "", Schema::integer(), true}});
const Schema planSchema = Schema::object("", {Field{"steps", "", Schema::array(step, 1, 3), false}});

TEST(GuidedSchema, WrapsEverySchemaButAnObject) {
  const GuidedSchema text(Schema::string());
  EXPECT_TRUE(text.isWrapped);
  EXPECT_EQ(text.schema, Schema::string());
  EXPECT_EQ(text.generation, (G{G::Object{"Answer", {G::Property{"answer", std::nullopt, G{G::Generable::text}, false}}}}));

  const GuidedSchema object(planSchema);
  EXPECT_FALSE(object.isWrapped);
  const auto* root = std::get_if<G::Object>(&object.generation.form);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name, "Answer");
  ASSERT_EQ(root->properties.size(), 1U);
  EXPECT_EQ(root->properties[0].name, "steps");
}

TEST(GuidedSchema, WritesTheServersJSONSchemaInFieldOrder) {
  EXPECT_EQ(encodedText(GuidedSchema(planSchema).generation),
            R"({"title":"Answer","type":"object","properties":{"steps":{"type":"array","items":)"
            R"({"title":"Step","type":"object","properties":{"title":{"description":"What the step does",)"
            R"("type":"string"},"minutes":{"type":"integer"}},"required":["title"],"additionalProperties":false},)"
            R"("minItems":1,"maxItems":3}},"required":["steps"],"additionalProperties":false})");
  EXPECT_EQ(encodedText(GuidedSchema(Schema::array(Schema::choice({"b", "a"}))).generation),
            R"({"title":"Answer","type":"object","properties":{"answer":{"type":"array","items":)"
            R"({"title":"Answer_answer_item","type":"string","enum":["b","a"]}}},"required":["answer"],)"
            R"("additionalProperties":false})");
  EXPECT_EQ(encodedText(GuidedSchema(Schema::object("Empty", {})).generation),
            R"({"title":"Empty","type":"object","properties":{},"required":[],"additionalProperties":false})");
}

TEST(GuidedSchema, NamesEachDifferentTypeOnce) {
  const Schema entry = Schema::object("Entry", {Field{"a", "", Schema::string(), false}});
  const Schema other = Schema::object("Entry", {Field{"b", "", Schema::string(), false}});
  const Schema third = Schema::object("Entry", {Field{"c", "", Schema::string(), false}});
  const Schema unnamed = Schema::object("", {Field{"d", "", Schema::boolean(), false}});
  const Schema root = Schema::object("", {Field{"first", "", entry, false}, Field{"second", "", other, false},
                                          Field{"again", "", entry, false}, Field{"third", "", third, false},
                                          Field{"inner", "", unnamed, false},
                                          Field{"kind", "", Schema::choice({"x"}), false}});
  const GuidedSchema guided(root);
  const auto* converted = std::get_if<G::Object>(&guided.generation.form);
  ASSERT_NE(converted, nullptr);
  std::vector<std::string> names;
  for (const auto& property : converted->properties) {
    if (const auto* object = std::get_if<G::Object>(&property.schema.form)) names.push_back(object->name);
    if (const auto* anyOf = std::get_if<G::AnyOf>(&property.schema.form)) names.push_back(anyOf->name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Entry", "Entry_2", "Entry", "Entry_3", "Answer_inner", "Answer_kind"}));

  GuidedSchema::Names table;
  EXPECT_EQ(GuidedSchema::uniqueName("Entry", entry, table), "Entry");
  EXPECT_EQ(GuidedSchema::uniqueName("Entry", other, table), "Entry_2");
  EXPECT_EQ(GuidedSchema::uniqueName("Entry", third, table), "Entry_3");
  EXPECT_EQ(GuidedSchema::uniqueName("Entry", other, table), "Entry_2");
}

TEST(GuidedSchema, AcceptsOnlyValuesOfTheAskedForm) {
  const double infinity = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    Schema schema;
    JSONValue value;
    std::optional<JSONValue> accepted;  // none: fails with failure
    const char* failure;
  };
  const Case cases[] = {
      {"a label", Schema::choice({"Yes", "No"}), "No", "No", ""},
      {"a label in another case", Schema::choice({"Yes", "No"}), "no", std::nullopt,
       "response is not one of the allowed choices"},
      {"a label that is no text", Schema::choice({"1"}), 1, std::nullopt, "response is not one of the allowed choices"},
      {"text", Schema::string(), "Hi", "Hi", ""},
      {"a number for text", Schema::string(), 3, std::nullopt, "response is not text"},
      {"a whole number written with a point", Schema::integer(), 4.0, 4.0, ""},
      {"a fraction for a whole number", Schema::integer(), 4.5, std::nullopt, "response is not a whole number"},
      {"infinity for a whole number", Schema::integer(), infinity, std::nullopt, "response is not a whole number"},
      {"NaN for a whole number", Schema::integer(), nan, std::nullopt, "response is not a whole number"},
      {"a number", Schema::number(), 2.5, 2.5, ""},
      {"infinity for a number", Schema::number(), -infinity, std::nullopt, "response is not a number"},
      {"NaN for a number", Schema::number(), nan, std::nullopt, "response is not a number"},
      {"text for a number", Schema::number(), "2", std::nullopt, "response is not a number"},
      {"a Boolean", Schema::boolean(), false, false, ""},
      {"the text true", Schema::boolean(), "true", std::nullopt, "response is not true or false"},
      {"a list of any length", Schema::array(Schema::integer()), JSONValue::Array{}, JSONValue::Array{}, ""},
      {"too many items", Schema::array(Schema::integer(), 1, 3), JSONValue::array({1, 2, 3, 4, 5}), std::nullopt,
       "response has 5 items, outside the allowed count"},
      {"too few items", Schema::array(Schema::integer(), 1, 3), JSONValue::Array{}, std::nullopt,
       "response has 0 items, outside the allowed count"},
      {"a bad item", Schema::array(Schema::integer()), JSONValue::array({1, "two"}), std::nullopt,
       "response[1] is not a whole number"},
      {"an object for a list", Schema::array(Schema::integer()), JSONValue::object({}), std::nullopt,
       "response is not a list"},
      {"a list for an object", step, JSONValue::array({}), std::nullopt, "response is not an object"},
      {"unknown members dropped, optional ones left out", step,
       JSONValue::object({{"title", "Pack"}, {"minutes", nullptr}, {"extra", 1}}), JSONValue::object({{"title", "Pack"}}),
       ""},
      {"a required field that is null", step, JSONValue::object({{"title", nullptr}}), std::nullopt,
       "response.title is missing"},
      {"a required field deep down", planSchema,
       JSONValue::object({{"steps", JSONValue::array({JSONValue::object({{"minutes", 5}})})}}), std::nullopt,
       "response.steps[0].title is missing"},
      {"the first failure in field order", planSchema,
       JSONValue::object({{"steps", JSONValue::array({JSONValue::object({{"title", "A"}, {"minutes", 1.5}}),
                                                      JSONValue::object({})})}}),
       std::nullopt, "response.steps[0].minutes is not a whole number"},
  };
  for (const auto& c : cases) {
    if (c.accepted) {
      EXPECT_EQ(GuidedSchema::check(c.value, c.schema, "response"), *c.accepted) << c.name;
    } else {
      EXPECT_EQ(malformedText([&] { GuidedSchema::check(c.value, c.schema, "response"); }), c.failure) << c.name;
    }
  }
}

TEST(GuidedSchema, ReadsAnswersOutOfTheirWrapper) {
  const GuidedSchema text(Schema::string());
  EXPECT_EQ(text.answer(R"({"answer":"Hi"})"), JSONValue("Hi"));
  EXPECT_EQ(malformedText([&] { text.answer(R"({"reply":"Hi"})"); }), "response is missing");
  EXPECT_EQ(malformedText([&] { text.answer(R"("Hi")"); }), "response is missing");
  EXPECT_EQ(malformedText([&] { text.answer(R"({"answer":1})"); }), "response is not text");
  EXPECT_NE(malformedText([&] { text.answer(R"({"answer":)"); }), "no failure");

  const GuidedSchema object(step);
  EXPECT_EQ(object.answer(R"({"title":"Pack","minutes":3})"), JSONValue::object({{"title", "Pack"}, {"minutes", 3}}));
  EXPECT_EQ(malformedText([&] { object.answer(R"({"answer":{"title":"Pack"}})"); }), "response.title is missing");
}

}  // namespace
}  // namespace ostrin::apple
