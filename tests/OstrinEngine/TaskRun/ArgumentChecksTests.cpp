#include "OstrinEngine/TaskRun/ArgumentChecks.hpp"
#include "OstrinEngine/Kernel/EngineLimits.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinSpec/Tools/ToolSpec.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

EngineLimits limits() {
  EngineLimits given;
  given.itemsPerStep = 40;
  return given;
}

ToolParameter checkedParameter(const char* name, ParameterRole role, bool isOptional = false, bool isList = false,
                        std::vector<std::string> options = {}) {
  return ToolParameter{name, "what it is for", role, isOptional, isList, false, std::move(options)};
}

ToolSpec checkedSpec(std::vector<ToolParameter> parameters) {
  return ToolSpec("move_files", "files", "Move files.", std::nullopt, std::move(parameters), {Effect::writes},
                  RiskTier::reversibleWrite, Provenance::personal, false);
}

// The failure argumentsForTool throws, or none.
std::optional<ToolFailure> failureOf(const JSONValue& arguments, const ToolSpec& spec,
                                     const OfferedValues& offered = {}) {
  try {
    argumentsForTool(arguments, spec, limits(), offered);
  } catch (const ToolFailure& failure) {
    return failure;
  }
  return std::nullopt;
}

TEST(ArgumentsForTool, TakesRequiredValuesAndOnlyTheOptionalOnesAskedFor) {
  const ToolSpec move = checkedSpec({checkedParameter("paths", ParameterRole::existingFile, false, true),
                              checkedParameter("destination", ParameterRole::existingFolder),
                              checkedParameter("overwrite", ParameterRole::flag, true),
                              checkedParameter("note", ParameterRole::text, true)});
  const JSONValue answer = JSONValue::object({{"needed", "yes, still needed"},
                                              {"paths", "'/h/a.txt'"},
                                              {"destination", JSONValue::array({" /h/Docs "})},
                                              {"overwrite", "Yes"},
                                              {"note", "kept out"},
                                              {"asked_for", JSONValue::array({"overwrite", 7, "stray"})}});
  EXPECT_EQ(argumentsForTool(answer, move, limits(), {}),
            (JSONValue::Object{{"paths", JSONValue::array({"/h/a.txt"})}, {"destination", "/h/Docs"},
                               {"overwrite", true}}));
  const JSONValue askedButEmpty = JSONValue::object(
      {{"paths", "/h/a"}, {"destination", "/h/B"}, {"note", nullptr}, {"asked_for", JSONValue::array({"note"})}});
  EXPECT_EQ(argumentsForTool(askedButEmpty, move, limits(), {}),
            (JSONValue::Object{{"paths", JSONValue::array({"/h/a"})}, {"destination", "/h/B"}}));
}

TEST(ArgumentsForTool, RefusesWhatDoesNotFit) {
  const ToolSpec move = checkedSpec({checkedParameter("paths", ParameterRole::existingFile, false, true),
                              checkedParameter("destination", ParameterRole::existingFolder)});
  const ToolSpec sized =
      checkedSpec({checkedParameter("size", ParameterRole::number), checkedParameter("on", ParameterRole::flag),
                   checkedParameter("kind", ParameterRole::text, false, false, {"Photos", "Music"})});
  std::vector<JSONValue> forty;
  for (int i = 0; i < 40; ++i) forty.emplace_back("/h/f" + std::to_string(i));
  JSONValue::Array fortyOne(forty.begin(), forty.end());
  fortyOne.emplace_back("/h/f41");
  JSONValue::Array fortyOneWithTwin(forty.begin(), forty.end());
  fortyOneWithTwin.emplace_back(" /h/f0 ");
  using K = ToolFailure::Kind;
  struct Case {
    const char* what;
    const ToolSpec* spec;
    JSONValue arguments;
    std::optional<ToolFailure> failure;
  };
  const Case cases[] = {
      {"not an object", &move, "move it", ToolFailure(K::invalid, "move_files needs paths: what it is for.")},
      {"a list of one null", &move, JSONValue::object({{"paths", nullptr}, {"destination", "/h/B"}}),
       ToolFailure(K::invalid, "move_files needs paths: what it is for.")},
      {"forty items", &move, JSONValue::object({{"paths", JSONValue(JSONValue::Array(forty.begin(), forty.end()))},
                                                {"destination", "/h/B"}}),
       std::nullopt},
      {"forty-one items", &move, JSONValue::object({{"paths", fortyOne}, {"destination", "/h/B"}}),
       ToolFailure(K::refused, "move_files was given 41 items in paths. One step may touch at most 40.")},
      {"forty-one items, two alike once trimmed", &move,
       JSONValue::object({{"paths", fortyOneWithTwin}, {"destination", "/h/B"}}), std::nullopt},
      {"two values for one", &move,
       JSONValue::object({{"paths", "/h/a"}, {"destination", JSONValue::array({"/h/B", "/h/C"})}}),
       ToolFailure(K::invalid, "move_files takes one value for destination, not 2.")},
      {"an empty list for one", &move, JSONValue::object({{"paths", "/h/a"}, {"destination", JSONValue::Array{}}}),
       ToolFailure(K::invalid, "move_files needs destination: what it is for.")},
      {"text for a number", &sized, JSONValue::object({{"size", "twelve"}, {"on", true}, {"kind", "Photos"}}),
       ToolFailure(K::invalid, "move_files needs a number for size.")},
      {"a maybe for a flag", &sized, JSONValue::object({{"size", " 1e3 "}, {"on", "maybe"}, {"kind", "Photos"}}),
       ToolFailure(K::invalid, "move_files needs true or false for on.")},
      {"a list for text", &sized,
       JSONValue::object({{"size", 1}, {"on", true}, {"kind", JSONValue::array({JSONValue::array({"a"})})}}),
       ToolFailure(K::invalid, "move_files needs text for kind.")},
      {"an option in other letter case", &sized, JSONValue::object({{"size", 1}, {"on", true}, {"kind", "photos"}}),
       ToolFailure(K::invalid, "move_files does not take photos for kind. It takes only: Photos, Music.")},
  };
  for (const auto& c : cases) EXPECT_EQ(failureOf(c.arguments, *c.spec), c.failure) << c.what;
}

TEST(ArgumentsForTool, OfferedValuesTakeThePlaceOfOptions) {
  const ToolSpec sized =
      checkedSpec({checkedParameter("kind", ParameterRole::text, false, false, {"Photos", "Music"})});
  EXPECT_EQ(failureOf(JSONValue::object({{"kind", "Films"}}), sized, {{"kind", {"Films"}}}), std::nullopt);
  EXPECT_EQ(failureOf(JSONValue::object({{"kind", "Anything"}}), sized, {{"kind", {}}}), std::nullopt);
  EXPECT_TRUE(failureOf(JSONValue::object({{"kind", "Photos"}}), sized, {{"kind", {"Films"}}}));
}

TEST(CoercedValue, TurnsEachValueIntoTheKindItsRoleTakes) {
  const ToolSpec tool = checkedSpec({});
  struct Case {
    JSONValue value;
    ParameterRole role;
    std::optional<JSONValue> coerced;
  };
  const Case cases[] = {
      {3, ParameterRole::text, "3"},
      {2.5, ParameterRole::existingFile, "2.5"},
      {"12", ParameterRole::number, 12},
      {"\t2.5 ", ParameterRole::number, 2.5},
      {"Yes", ParameterRole::flag, true},
      {"  no ", ParameterRole::flag, false},
      {"", ParameterRole::flag, std::nullopt},
      {"'/h/My Folder'", ParameterRole::existingFolder, "/h/My Folder"},
      {"'/h/My Folder'", ParameterRole::text, "'/h/My Folder'"},
      {"`x`", ParameterRole::app, "x"},
      {"\"", ParameterRole::app, "\""},
      {" \n ", ParameterRole::query, std::nullopt},
      {nullptr, ParameterRole::number, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(coercedValue(c.value, checkedParameter("p", c.role), tool), c.coerced) << c.value.jsonText();
  }
}

TEST(MissingValueMessage, SaysWhyARequiredParameterCanTakeNothing) {
  const ToolSpec tool = checkedSpec({});
  struct Case {
    ToolParameter parameter;
    std::optional<std::vector<std::string>> values;
    std::optional<std::string> message;
  };
  const Case cases[] = {
      {checkedParameter("event", ParameterRole::event), std::nullopt,
       "move_files needs a handle it lists for event, and it listed none, so the step cannot be done."},
      {checkedParameter("person", ParameterRole::person), std::nullopt, std::nullopt},
      {checkedParameter("table", ParameterRole::table), std::vector<std::string>{},
       "move_files needs a table an earlier step of this run made, and no step has made one."},
      {checkedParameter("app", ParameterRole::app), std::vector<std::string>{},
       "move_files has no value it can take for app in this run, so the step cannot be done."},
      {checkedParameter("app", ParameterRole::app, true), std::vector<std::string>{}, std::nullopt},
      {checkedParameter("table", ParameterRole::table), std::vector<std::string>{"step 3"}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(missingValueMessage(c.parameter, c.values, tool), c.message);
}

TEST(CheckArgumentWords, RefusesAPersonOrATimeThePersonDidNotType) {
  const ToolSpec invite = checkedSpec({checkedParameter("who", ParameterRole::person, false, true, {"Dr. Who"}),
                                checkedParameter("when", ParameterRole::when, true, false, {"noon"}),
                                checkedParameter("title", ParameterRole::text)});
  struct Case {
    JSONValue::Object arguments;
    const char* typed;
    OfferedValues offered;
    std::optional<std::string> refusal;
  };
  const Case cases[] = {
      {{{"who", JSONValue::array({"Anne-Marie"})}}, "invite anne marie", {}, std::nullopt},
      {{{"who", "Bob"}}, "ask bob's team", {}, std::nullopt},
      {{{"when", "meetings"}}, "after the meeting", {},
       "when would use a time the request does not say: meetings. Only the words typed may name it."},
      {{{"who", "Carla Jones"}}, "invite the team", {{"who", {"Carla Jones"}}}, std::nullopt},
      {{{"who", "Dr. Who"}}, "invite the team", {}, std::nullopt},
      {{{"when", "noon"}}, "lunch", {}, "when would use a time the request does not say: noon. Only the words typed may "
                                        "name it."},
      {{{"who", "a b c d e f"}}, "x", {},
       "who would use a person the request does not say: a, b, c, d, e. Only the words typed may name it."},
      {{{"title", "a secret"}}, "x", {}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(checkArgumentWords(c.arguments, invite, c.typed, c.offered), c.refusal);
}

}  // namespace
}  // namespace ostrin::engine
