#include "MadeChanges.hpp"
#include "OstrinEngine/TaskRun/ChangeWording.hpp"
#include "OstrinEngine/TaskRun/StepTexts.hpp"
#include "OstrinSpec/Language/Locale.hpp"
#include "OstrinSpec/Tools/ToolSpec.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

using changes::change;

ToolParameter textParameter(const char* name, ParameterRole role, bool isOptional = false, bool isList = false) {
  return ToolParameter{name, "What it is.", role, isOptional, isList, false, {}};
}

ToolSpec titledSpec(const char* title, std::vector<ToolParameter> parameters = {}) {
  return ToolSpec("a_tool", "files", "A tool.", title, std::move(parameters), {Effect::reads}, RiskTier::read,
                  Provenance::personal, false);
}

TEST(StepSentence, ComesFromTheChangesWhenTheToolListsAny) {
  using K = Change::Kind;
  const ToolSpec move = titledSpec("Move files");
  struct Case {
    const char* what;
    std::vector<Change> changes;
    const char* sentence;
  };
  const Case cases[] = {
      {"one change: its summary without the full stop",
       {change(K::moved, "/h/Docs/a.txt", "/h/a.txt", "Move a.txt to Docs.")},
       "Move a.txt to Docs"},
      {"moves into one folder",
       {change(K::moved, "/h/Docs/a.txt", "/h/a.txt"), change(K::moved, "/h/Docs/b.txt", "/h/b.txt"),
        change(K::moved, "/h/Docs/c.txt", "/h/c.txt")},
       "Move a.txt, b.txt and c.txt to Docs"},
      {"moves into two folders", {change(K::moved, "/h/A/a.txt", "/h/a.txt"), change(K::moved, "/h/B/b", "/h/b")},
       "Move a.txt and b"},
      {"kinds mixed", {change(K::moved, "/h/A/a"), change(K::copied, "/h/A/b"), change(K::moved, "/h/A/c")},
       "Move files, 3 changes"},
      {"trash with a path that is no file", {change(K::trashed, "/h/a"), change(K::trashed, "notes:12")},
       "Delete a and notes:12"},
      {"trash of files", {change(K::trashed, "/h/a"), change(K::trashed, "/h/b")}, "Move a and b to the Trash"},
      {"quitting apps", {change(K::quit, "/Applications/Safari.app"), change(K::quit, "/Applications/Mail.app")},
       "Quit Safari and Mail"},
      {"five files deleted for good",
       {change(K::deleted, "/h/a"), change(K::deleted, "/h/b"), change(K::deleted, "/h/c"), change(K::deleted, "/h/d"),
        change(K::deleted, "/h/e")},
       "Delete a, b and 3 more for good"},
      {"acts are told by their summaries", {change(K::acted, "x", {}, "Pressed play"), change(K::acted, "y", {}, "Paused")},
       "Pressed play and Paused"},
  };
  for (const auto& c : cases) EXPECT_EQ(stepSentence({}, move, c.changes), c.sentence) << c.what;
}

TEST(StepSentence, NamesTheItemsOfTheArgumentsInTheTitle) {
  const ToolSpec openWith = titledSpec("Open a file in an app", {textParameter("path", ParameterRole::existingFile),
                                                           textParameter("app", ParameterRole::app)});
  const ToolSpec search = titledSpec("Search the web", {textParameter("count", ParameterRole::number),
                                                  textParameter("query", ParameterRole::query, true)});
  const ToolSpec write = titledSpec("Write a note", {textParameter("text", ParameterRole::text)});
  const ToolSpec quit = titledSpec("Quit", {textParameter("apps", ParameterRole::app, false, true)});
  const ToolSpec look = titledSpec("Look through folders", {textParameter("folder", ParameterRole::existingFolder)});
  const ToolSpec tell = titledSpec("Tell people", {textParameter("text", ParameterRole::text)});
  const ToolSpec sleep = titledSpec("Let the Mac sleep", {textParameter("minutes", ParameterRole::number)});
  struct Case {
    const ToolSpec* spec;
    JSONValue::Object arguments;
    std::string sentence;
  };
  const std::string query60(60, 'q');
  const std::string query61(61, 'q');
  const Case cases[] = {
      {&openWith, {{"path", "/h/report.pdf"}, {"app", "Preview"}}, "Open report.pdf in an app"},
      {&search, {{"count", 3}, {"query", "best pizza"}}, "Search the web for best pizza"},
      {&search, {{"query", query60}}, "Search the web for " + query60},
      {&search, {{"count", 3}}, "Search the web"},
      {&write, {{"text", "my_file"}}, "Write a note"},
      {&quit, {{"apps", JSONValue::array({"/Applications/Safari.app", "Mail"})}}, "Quit Safari and Mail"},
      {&look, {{"folder", "/h/Docs/"}}, "Look through Docs"},
      {&tell, {{"text", "running late"}}, "Tell people for running late"},
      {&sleep, {{"minutes", 5}}, "Let the Mac sleep"},
  };
  for (const auto& c : cases) EXPECT_EQ(stepSentence(c.arguments, *c.spec, {}), c.sentence) << c.spec->title;
  EXPECT_EQ(stepSentence({{"query", query61}}, search, {}), "Search the web for " + query61.substr(0, 57) + "\u2026");
}

TEST(TitleWithItems, PutsTheNamesWhereTheTitleSpeaksOfThem) {
  struct Case {
    const char* title;
    ParameterRole role;
    const char* sentence;
  };
  const Case cases[] = {
      {"Open a file in an app", ParameterRole::existingFile, "Open a.txt in an app"},
      {"Make an archive", ParameterRole::newPath, "Make a.txt"},
      {"Reveal", ParameterRole::existingFile, "Reveal a.txt"},
      {"Look at photos", ParameterRole::existingFile, "Look at a.txt"},
      {"Move in order", ParameterRole::existingFile, "Move a.txt in order"},
      {"Move files", ParameterRole::existingFile, "Move a.txt in files"},
      {"Open settings", ParameterRole::text, "Open a.txt in settings"},
      {"Write notes", ParameterRole::text, "Write notes for a.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(titleWithItems(c.title, "a.txt", c.role), c.sentence) << c.title;
}

TEST(ItemName, ShortensEachRoleItsOwnWay) {
  struct Case {
    JSONValue value;
    ParameterRole role;
    std::optional<std::string> name;
  };
  const Case cases[] = {
      {"  /h/Docs/a.txt \n", ParameterRole::existingFile, "a.txt"},
      {"/", ParameterRole::existingFolder, "/"},
      {"/Applications/Safari.app", ParameterRole::app, "Safari"},
      {"Safari", ParameterRole::app, "Safari"},
      {"https://user@example.org:8080/a?b", ParameterRole::url, "example.org"},
      {"example.org/a", ParameterRole::url, "example.org/a"},
      {"id:12", ParameterRole::text, std::nullopt},
      {"two words", ParameterRole::text, "two words"},
      {"   ", ParameterRole::query, std::nullopt},
      {3, ParameterRole::query, std::nullopt},
      {"evt-1", ParameterRole::event, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(itemName(c.value, c.role), c.name) << c.value.jsonText();
}

TEST(ArgumentsText, WritesTheCallInTheOrderOfTheParameters) {
  const ToolSpec trash = titledSpec("Trash", {textParameter("paths", ParameterRole::existingFile, false, true),
                                        textParameter("forGood", ParameterRole::flag, true),
                                        textParameter("options", ParameterRole::text, true)});
  EXPECT_EQ(argumentsText("trash_items",
                          {{"forGood", false}, {"paths", JSONValue::array({"/h/a", 2.5})}, {"stray", 1}}, trash),
            "trash_items(paths=[/h/a, 2.5], forGood=false)");
  EXPECT_EQ(argumentsText("trash_items", {}, trash), "trash_items()");
  EXPECT_EQ(argumentsText("trash_items", {{"options", JSONValue::object({{"a/b", 1}})}}, trash),
            "trash_items(options={\"a/b\":1})");
}

TEST(ValueText, WritesEachKindOfValue) {
  const std::pair<JSONValue, const char*> cases[] = {
      {3, "3"},       {-2.0, "-2"},     {2.5, "2.5"},         {0.1, "0.1"},      {1e21, "1e+21"}, {"say \"hi\"", "say \"hi\""},
      {nullptr, "none"}, {true, "true"}, {JSONValue::array({1, JSONValue::array({"a"}), nullptr}), "[1, [a], none]"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(valueText(value), text) << value.jsonText();
}

TEST(SameChanges, AgreeOnEveryFieldButTheIDAndOnRoundedSizes) {
  using K = Change::Kind;
  const Change shown = change(K::moved, "/h/B/a", "/h/a", "Move a to B.", 1'234'567);
  Change sameButID = shown;
  sameButID.id = UUID::random();
  Change closeSize = shown;
  closeSize.bytes = 1'239'000;
  Change otherSize = shown;
  otherSize.bytes = 1'310'000;
  Change noSize = shown;
  noSize.bytes.reset();
  Change otherFrom = shown;
  otherFrom.from = "/h/c";
  EXPECT_TRUE(sameChanges({}, {}));
  EXPECT_TRUE(sameChanges({shown}, {sameButID}));
  EXPECT_TRUE(sameChanges({shown}, {closeSize}));
  EXPECT_FALSE(sameChanges({shown}, {otherSize}));
  EXPECT_FALSE(sameChanges({shown}, {noSize}));
  EXPECT_FALSE(sameChanges({shown}, {otherFrom}));
  EXPECT_FALSE(sameChanges({shown}, {}));
  const Change second = change(K::trashed, "/h/x");
  EXPECT_FALSE(sameChanges({shown, second}, {second, shown}));
}

TEST(UnshownChanges, MatchChangesByTheirFormerPath) {
  using K = Change::Kind;
  const Change shownMove = change(K::moved, "/h/B/a", "/h/a");
  const Change madeMove = change(K::moved, "/h/C/a", "/h/a");
  const Change extra = change(K::trashed, "/h/b");
  const Change created = change(K::created, "/h/B");
  const auto unshown = unshownChanges({madeMove, extra, created}, {shownMove, change(K::created, "/h/B")});
  ASSERT_EQ(unshown.size(), 1u);
  EXPECT_EQ(unshown[0], extra);
}

TEST(ChangeWording, SentencesCountsAndDestinations) {
  using K = Change::Kind;
  const Locale english{"en_US"};
  std::vector<Change> five;
  for (const char* name : {"a", "b", "c", "d", "e"}) five.push_back(change(K::moved, "/h/x", {}, std::string("Moved ") + name));
  EXPECT_EQ(changesSentence({}), "");
  EXPECT_EQ(changesSentence({five[0]}), "Moved a.");
  EXPECT_EQ(changesSentence({five.begin(), five.begin() + 3}), "Moved a. Moved b. Moved c.");
  EXPECT_EQ(changesSentence({five.begin(), five.begin() + 4}), "Moved a. Moved b. Moved c, and 1 more.");
  EXPECT_EQ(changesSentence(five), "Moved a. Moved b. Moved c, and 2 more.");
  EXPECT_EQ(changeCount(K::moved, five), 5);
  EXPECT_EQ(changeCount(K::deleted, five), 0);
  EXPECT_EQ(itemCountText(0, english), "0 items");
  EXPECT_EQ(itemCountText(1, english), "1 item");
  EXPECT_EQ(itemCountText(1200, english), "1,200 items");
  EXPECT_EQ(destinationPhrase({change(K::moved, "/h/Desktop/a"), change(K::moved, "/h/Desktop/b")}),
            " to your Desktop");
  EXPECT_EQ(destinationPhrase({change(K::moved, "/h/desktop/a")}), " to desktop");
  EXPECT_EQ(destinationPhrase({change(K::moved, "/h/A/a"), change(K::moved, "/h/B/b")}), "");
  EXPECT_EQ(destinationPhrase({change(K::moved, "/a")}), "");
  EXPECT_EQ(destinationPhrase({}), "");
}

}  // namespace
}  // namespace ostrin::engine
