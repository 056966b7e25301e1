#include "FakeTools.hpp"
#include "FixtureFolder.hpp"
#include "OstrinEngine/TaskRun/Grounding.hpp"
#include "OstrinEngine/Driver/LiveWorld.hpp"
#include "OstrinSpec/Tools/Scope.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

using namespace fakes;

using Grounding::Stray;

TEST(GroundingWords, NormalizeSplitAndFormWords) {
  EXPECT_EQ(Grounding::normalized("Cafe\u0301\tReport\nQ1"), "caf\u00E9 report q1");
  EXPECT_EQ(Grounding::letterRuns("q1-report_2024"), (std::vector<std::string>{"q", "report"}));
  EXPECT_EQ(Grounding::significantWords("Move the new files into Old Reports"), std::vector<std::string>{"reports"});
  EXPECT_EQ(Grounding::wordForms("libraries"),
            (std::set<std::string>{"libraries", "library", "librari", "librarie"}));
  EXPECT_EQ(Grounding::wordForms("photos"), (std::set<std::string>{"photos", "photo"}));
  EXPECT_EQ(Grounding::wordForms("glass"), std::set<std::string>{"glass"});
  EXPECT_EQ(Grounding::wordForms("bus"), std::set<std::string>{"bus"});
  const auto words = Grounding::wordsIn("put ~/Desktop/invoice.pdf in Taxes");
  EXPECT_EQ(words.names, (std::set<std::string>{"desktop", "taxes", "tax", "taxe"}));
  EXPECT_TRUE(words.all.contains("invoice"));
  EXPECT_TRUE(words.all.contains("pdf"));
  EXPECT_TRUE(words.all.contains("put"));
  EXPECT_TRUE(Grounding::wordsIn("see notes.2024-05").names.contains("notes"));
}

TEST(GroundingWords, PhrasesOccurAsWholeWordsAndNotAsFileStems) {
  const std::pair<const char*, bool> cases[] = {
      {"move the report.", true}, {"open report.pdf", false}, {"the reports", false}, {"q3report", false},
  };
  for (const auto& [text, occurs] : cases) {
    EXPECT_EQ(Grounding::phraseOccurs("report", Grounding::wordsIn(text).text), occurs) << text;
  }
  EXPECT_TRUE(Grounding::phraseOccurs("  Tax   Files ", Grounding::wordsIn("my tax files").text));
  EXPECT_FALSE(Grounding::phraseOccurs("", Grounding::wordsIn("x").text));
}

class StraysTest : public testing::Test {
 protected:
  FixtureFolder home;
  LiveWorld world;
  Scope scope{home.path(), {home / "Desktop", home / "Documents", home / "Downloads"}, {}, home / ".holding"};

  static Change change(Change::Kind kind, std::string path, std::optional<std::string> from = std::nullopt) {
    Change made;
    made.id = UUID::random();
    made.kind = kind;
    made.path = std::move(path);
    made.from = std::move(from);
    return made;
  }
  std::vector<Stray> strays(const char* request, const std::vector<Change>& changes,
                            const std::set<std::string>& actedOn = {}) const {
    return Grounding::straysAmong(changes, Grounding::wordsIn(request), {}, actedOn, scope, world);
  }
};

TEST_F(StraysTest, FoundItemsAndNamedFoldersAreAccountedFor) {
  using K = Change::Kind;
  const std::string invoice = "Downloads/Invoice 12.pdf";
  const std::set<std::string> found{home / invoice};
  EXPECT_TRUE(strays("move the invoices to Taxes", {change(K::moved, "Documents/Taxes/Invoice 12.pdf", invoice),
                                                    change(K::moved, "Documents/Old Taxes/Invoice 12.pdf", invoice)},
                     found)
                  .empty());
  EXPECT_EQ(strays("move the invoices to Taxes", {change(K::moved, "Documents/Tax Archive/Invoice 12.pdf", invoice)},
                   found),
            (std::vector<Stray>{{Stray::What::destination, "Documents/Tax Archive"}}));
  EXPECT_EQ(strays("move the photos to Pictures", {change(K::moved, "Pictures/scan.pdf", "Desktop/scan.pdf"),
                                                   change(K::moved, "Pictures/IMG_4.heic", "Desktop/IMG_4.heic")},
                   {home / "Desktop/scan.pdf", home / "Desktop/IMG_4.heic"}),
            (std::vector<Stray>{{Stray::What::item, "Desktop/scan.pdf"}}));
  EXPECT_TRUE(strays("tidy", {change(K::created, "/anywhere/new")}).empty());
  EXPECT_TRUE(strays("move report.pdf", {change(K::moved, home / ".holding/x/report.pdf", "Desktop/report.pdf")}).empty());
}

TEST_F(StraysTest, NewNamesMustBeWrittenAndEachStrayComesOnce) {
  using K = Change::Kind;
  EXPECT_TRUE(strays("rename q3.pdf to q3 summary", {change(K::renamed, "Desktop/Q3 Summary.pdf", "Desktop/q3.pdf")})
                  .empty());
  EXPECT_EQ(strays("rename q3.pdf", {change(K::renamed, "Desktop/a.pdf", "Desktop/q3.pdf")}),
            (std::vector<Stray>{{Stray::What::name, "Desktop/a.pdf"}}));
  EXPECT_TRUE(strays("rename q3.pdf to a.pdf", {change(K::renamed, "Desktop/a.pdf", "Desktop/q3.pdf")}).empty());
  EXPECT_EQ(strays("tidy up", {change(K::trashed, "Desktop/x.txt"), change(K::modified, "Desktop/x.txt")}),
            (std::vector<Stray>{{Stray::What::item, "Desktop/x.txt"}}));
}

TEST(GroundingArguments, AreHeldByTheRequestsWords) {
  struct Case {
    JSONValue::Object arguments;
    const char* request;
    bool held;
  };
  const Case cases[] = {
      {{{"count", 3}}, "show the 3 largest files", true},
      {{{"count", 3}}, "show the largest files", false},
      {{{"count", 2.5}}, "make it 2.5 times", false},
      {{{"query", "tax reports"}}, "find my tax report", true},
      {{{"flag", true}, {"list", JSONValue::Array{}}, {"none", nullptr}}, "anything", true},
      {{{"nested", JSONValue::object({{"a", JSONValue::array({"tax"})}})}}, "tax", true},
      {{{"query", "invoices 2024"}}, "invoices", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Grounding::argumentsHeld(c.arguments, Grounding::wordsIn(c.request)), c.held) << c.request;
  }
  std::set<std::string> paths;
  Grounding::argumentPaths(JSONValue::object({{"path", "/a"},
                                              {"files", JSONValue::array({JSONValue::object({{"path", "/b"}}),
                                                                          JSONValue::object({{"path", "c"}})})}}),
                           paths);
  EXPECT_EQ(paths, (std::set<std::string>{"/a", "/b"}));
}

TEST(GroundingArguments, FindWebAddressesNobodyTyped) {
  EXPECT_EQ(Grounding::webAddresses("see (https://a.org/x), and www.b.com. not xwww.c.com or ab://c or s:x://e.org"),
            (std::vector<std::string>{"https://a.org/x", "www.b.com"}));
  const ToolSpec note = specNamed("write_text_file", {parameterNamed("text", ParameterRole::text),
                                                      parameterNamed("url", ParameterRole::text, false, false, true)});
  const JSONValue::Object arguments{
      {"text", JSONValue::array({"see https://typed.org/a. and www.new.org", "again www.new.org and https://read.org"})},
      {"url", "https://sent.org"}};
  EXPECT_EQ(Grounding::straysIn(arguments, note, "write about https://typed.org/a", {"https://read.org"}),
            std::vector<std::string>{"www.new.org"});
}

TEST(GroundingNotes, PointThePersonAtTheStrays) {
  EXPECT_EQ(Grounding::previewNotes({}), std::nullopt);
  EXPECT_EQ(Grounding::previewNotes({{Stray::What::name, "Documents/Q3 Summary.pdf"}}),
            "Check the new name: Q3 Summary.pdf.");
  EXPECT_EQ(Grounding::previewNotes({{Stray::What::item, "Desktop/scan.pdf"},
                                     {Stray::What::destination, "Documents/Tax Archive"},
                                     {Stray::What::item, "Desktop/notes.txt"}}),
            "Check where they go: Documents/Tax Archive. Check what it takes: Desktop/scan.pdf and Desktop/notes.txt.");
  std::vector<Stray> five;
  for (const char* name : {"a", "b", "c", "d", "e"}) five.push_back({Stray::What::item, name});
  EXPECT_EQ(Grounding::previewNotes(five), "Check what it takes: a, b, c and 2 more.");
  EXPECT_EQ(Grounding::listPhrase({"a", "b", "c"}, 3), "a, b and c");
}

}  // namespace
}  // namespace ostrin::engine
