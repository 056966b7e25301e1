#include "OstrinTools/Catalog/Arguments.hpp"

#include "OstrinSpec/Tools/ToolFailure.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace ostrin::tools {
namespace {

const ToolSpec moveFiles(
    "move_files", "files", "Move files into a folder.", std::nullopt,
    {{"paths", "the files to move", ParameterRole::existingItem, false, true, false, {}},
     {"to", "the folder to move them into", ParameterRole::existingFolder, false, false, false, {}},
     {"count", "how many to move", ParameterRole::number, true, false, false, {}},
     {"dry", "only say what would move", ParameterRole::flag, true, false, false, {}}},
    {Effect::writes}, RiskTier::reversibleWrite, Provenance::personal, false);

const ToolSpec macStatus("mac_status", "system", "Report this Mac.", std::nullopt, {}, {Effect::reads}, RiskTier::read,
                         Provenance::personal, false);

// "value …" or "invalid: message".
template <class Body>
std::string outcomeOf(Body&& body) {
  try {
    return "value " + body();
  } catch (const ToolFailure& failure) {
    return std::string(toString(failure.kind)) + ": " + failure.message;
  }
}

template <class T>
std::string shownValue(const std::optional<T>& value) {
  if (!value) return "none";
  if constexpr (std::is_same_v<T, std::string>) {
    return "\"" + *value + "\"";
  } else if constexpr (std::is_same_v<T, bool>) {
    return *value ? "true" : "false";
  } else {
    return std::to_string(*value);
  }
}

Arguments argumentsOf(JSONValue::Object values) {
  return Arguments(ToolCall{"move_files", std::move(values)}, moveFiles);
}

TEST(Arguments, ACallIsCheckedAgainstItsSpecOnce) {
  struct Case {
    ToolCall call;
    const ToolSpec* spec;
    std::string expected;
  };
  const Case cases[] = {
      {{"move_files", {{"paths", "a.txt"}, {"to", "Old"}}}, &moveFiles, "value accepted"},
      {{"move_files", {}}, &moveFiles, "value accepted"},
      {{"copy_files", {}}, &moveFiles, "invalid: This call is for copy_files, not move_files."},
      {{"move_files", {{"zeta", 1}, {"paths", "a"}, {"alpha", 2}}},
       &moveFiles,
       "invalid: move_files has no argument named \"alpha\". Its arguments are: paths, to, count, dry."},
      {{"mac_status", {{"verbose", true}}},
       &macStatus,
       "invalid: mac_status has no argument named \"verbose\". It takes no arguments."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(outcomeOf([&] {
                const Arguments arguments(c.call, *c.spec);
                EXPECT_EQ(arguments.values, c.call.arguments);
                return std::string("accepted");
              }),
              c.expected)
        << c.call.tool;
  }
}

TEST(Arguments, ReadingOneTextForgivesSmallSlips) {
  const std::string refusal = "invalid: move_files: to must be one piece of text. to: the folder to move them into.";
  struct Case {
    JSONValue value;
    std::string expected;
  };
  const Case cases[] = {
      {"  Old files \n", "value \"Old files\""},
      {"   ", "value none"},
      {nullptr, "value none"},
      {3, "value \"3\""},
      {-42, "value \"-42\""},
      {999999999999999.0, "value \"999999999999999\""},
      {1e15, refusal},
      {3.5, refusal},
      {true, refusal},
      {JSONValue::array({" Old "}), "value \"Old\""},
      {JSONValue::array({"a", "b"}), refusal},
      {JSONValue::array({}), refusal},
      {JSONValue::array({JSONValue::array({"a"})}), refusal},
      {JSONValue::object({{"name", "Old"}}), refusal},
  };
  for (const auto& c : cases) {
    const Arguments arguments = argumentsOf({{"to", c.value}});
    EXPECT_EQ(outcomeOf([&] { return shownValue(arguments.text("to")); }), c.expected) << c.value.jsonText();
  }
  EXPECT_EQ(outcomeOf([&] { return shownValue(argumentsOf({}).text("to")); }), "value none");
}

TEST(Arguments, ReadingTextsNeedsAtLeastOne) {
  const std::string needs = "invalid: move_files needs paths. paths: the files to move.";
  struct Case {
    JSONValue value;
    std::string expected;
  };
  const Case cases[] = {
      {"a.txt", "value a.txt"},
      {JSONValue::array({" a.txt", "", "b.txt "}), "value a.txt|b.txt"},
      {JSONValue::array({"", "   "}), needs},
      {nullptr, needs},
      {JSONValue::array({"a.txt", 3}),
       "invalid: move_files: every entry of paths must be text. paths: the files to move."},
      {3, "invalid: move_files: every entry of paths must be text. paths: the files to move."},
  };
  for (const auto& c : cases) {
    const Arguments arguments = argumentsOf({{"paths", c.value}});
    EXPECT_EQ(outcomeOf([&] {
                std::string joined;
                for (const auto& text : arguments.texts("paths")) joined += (joined.empty() ? "" : "|") + text;
                return joined;
              }),
              c.expected)
        << c.value.jsonText();
  }
  EXPECT_EQ(outcomeOf([&] { return argumentsOf({}).texts("paths").front(); }), needs);
}

TEST(Arguments, ReadingNumbersAndFlags) {
  const std::string notNumber = "invalid: move_files: count must be a number. count: how many to move.";
  const std::string notFlag = "invalid: move_files: dry must be true or false. dry: only say what would move.";
  struct Case {
    std::string name;
    JSONValue value;
    std::string expected;
  };
  const Case cases[] = {
      {"count", 12.5, "value 12.500000"},
      {"count", " 12.5 ", "value 12.500000"},
      {"count", "+3", "value 3.000000"},
      {"count", "-1e3", "value -1000.000000"},
      {"count", "", "value none"},
      {"count", nullptr, "value none"},
      {"count", "12abc", notNumber},
      {"count", "1,5", notNumber},
      {"count", "inf", notNumber},
      {"count", "+-3", notNumber},
      {"count", true, notNumber},
      {"count", JSONValue::array({3}), notNumber},
      {"dry", true, "value true"},
      {"dry", "YES", "value true"},
      {"dry", " No ", "value false"},
      {"dry", "", "value none"},
      {"dry", "1", notFlag},
      {"dry", 1, notFlag},
      {"dry", "maybe", notFlag},
  };
  for (const auto& c : cases) {
    const Arguments arguments = argumentsOf({{c.name, c.value}});
    const std::string got = c.name == "count" ? outcomeOf([&] { return shownValue(arguments.number(c.name)); })
                                              : outcomeOf([&] { return shownValue(arguments.flag(c.name)); });
    EXPECT_EQ(got, c.expected) << c.name << " " << c.value.jsonText();
  }
}

TEST(Arguments, DescriptionsAndFoldedNames) {
  const Arguments arguments = argumentsOf({});
  EXPECT_EQ(arguments.describeParameter("to"), "to: the folder to move them into.");
  EXPECT_EQ(arguments.describeParameter("nothing"), "");
  struct Case {
    std::string text;
    std::string folded;
  };
  const Case cases[] = {
      {"Cafe\u0301  Menu", "caf\u00e9  menu"},
      {"A\tB\u00a0C", "a b c"},
      {"Line\nBreak", "line\nbreak"},
      {"\u00c9T\u00c9", "\u00e9t\u00e9"},
  };
  for (const auto& c : cases) EXPECT_EQ(Arguments::foldedName(c.text), c.folded) << c.text;
}

TEST(Arguments, PlainASCIIFoldsAsItDoesBesideOtherCharacters) {
  // A text of ASCII alone takes a quicker way than one with a character
  // beyond it; each ASCII character must come out the same either way.
  for (int c = 1; c < 0x80; ++c) {
    const std::string text = std::string("aZ") + static_cast<char>(c) + "Q";
    EXPECT_EQ(Arguments::foldedName(text) + "\u00e9", Arguments::foldedName(text + "\u00c9")) << c;
  }
}

}  // namespace
}  // namespace ostrin::tools
