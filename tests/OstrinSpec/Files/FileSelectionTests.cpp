#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Files/FileSelection.hpp"
#include "OstrinSpec/Language/NameWords.hpp"
#include "OstrinSpec/Files/SelectedFile.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {

using Pick = FileSelection::Pick;
using Kind = FileSelection::Kind;

const Date june1 = Date(std::chrono::sys_days{std::chrono::year{2026} / 6 / 1});

TEST(NameWords, PhrasesMatchNamesThroughTheirWordForms) {
  struct Case {
    const char* phrase;
    const char* name;
    bool takeWhole;
    bool matches;
    bool isPhrase;
  };
  const Case cases[] = {
      {"Invoices", "INV-2024-017.pdf", false, true, false},
      {"Invoices", "invoice_may.pdf", false, true, false},
      {"Invoices", "investment.pdf", false, false, false},
      {"receipt", "rcpt 12.pdf", false, true, false},
      {"receipt scan", "rcpt 12.pdf", false, false, false},
      {"tax return", "2023 Tax Return final.pdf", false, true, true},
      {"tax return", "Return of tax.pdf", false, false, true},
      {"my cv", "mycv.pdf", false, true, false},
      {"a b", "ab.txt", false, false, false},
      {"screen shot", "Screenshot 2024-05-01.png", false, true, false},
      {"screenshot", "Screen Shot 2024-05-01.png", false, true, false},
      {"pdf", "report.pdf", false, false, false},
      {"pdf", "report.pdf", true, true, false},
      {"--?!", "report.pdf", false, false, false},
      {"report", "", false, false, false},
      {"Café receipts", "CAFE\u0301 Receipt 3.jpg", false, true, true},
      // Run-together words stop once the run is as long as the phrase.
      {"abcde", "ab cdx e.txt", false, false, false},
      {"abcde", "ab cd e.txt", false, true, false},
      // At most four name words are run together.
      {"abcdefghij", "ab cd ef gh ij.txt", false, false, false},
      {"abcdefgh", "ab cd ef gh ij.txt", false, true, false},
      {"project plan", "Plans", true, false, false},
      {"old projects", "Projects Old", true, false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(nameWordMatches(c.phrase, c.name, c.takeWhole), c.matches) << c.phrase << " / " << c.name;
    EXPECT_EQ(isNamePhrase(c.phrase, c.name, c.takeWhole), c.isPhrase) << c.phrase << " / " << c.name;
  }
  EXPECT_EQ(nameWordFamilies().at("invoice"), std::vector<std::string>{"inv"});
  EXPECT_EQ(nameWordFamilies().at("receipt"), std::vector<std::string>{"rcpt"});
}

TEST(FileSelection, LeaveIsEmptyOnlyWhenItNamesNothing) {
  EXPECT_TRUE(FileSelection::Leave{}.isEmpty());
  EXPECT_FALSE((FileSelection::Leave{{}, {}, {}, {"/Users/ana/keep.pdf"}}.isEmpty()));
  EXPECT_FALSE((FileSelection::Leave{{Kind::video}, {}, {}, {}}.isEmpty()));
  EXPECT_FALSE((FileSelection::Leave{{}, {"dmg"}, {}, {}}.isEmpty()));
  EXPECT_FALSE((FileSelection::Leave{{}, {}, {"old"}, {}}.isEmpty()));
}

TEST(FileSelection, PickJSONForms) {
  struct Case {
    Pick pick;
    const char* text;
  };
  const Case cases[] = {
      {Pick{Pick::All{}}, R"({"all":{}})"},
      {Pick{Pick::Newest{3}}, R"({"newest":{"_0":3}})"},
      {Pick{Pick::Oldest{1}}, R"({"oldest":{"_0":1}})"},
      {Pick{Pick::Largest{10}}, R"({"largest":{"_0":10}})"},
      {Pick{Pick::Smallest{0}}, R"({"smallest":{"_0":0}})"},
      {Pick{Pick::AllButNewest{2}}, R"({"allButNewest":{"_0":2}})"},
      {Pick{Pick::AllButOldest{-1}}, R"({"allButOldest":{"_0":-1}})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(encodedText(c.pick), c.text);
    EXPECT_EQ(decodedFromText<Pick>(c.text), c.pick) << c.text;
  }
}

TEST(FileSelection, ReadingAPickNeedsExactlyOneCase) {
  EXPECT_EQ(decodedFromText<Pick>(R"({"newest":{"_0":2},"note":1})"), Pick{Pick::Newest{2}});
  EXPECT_EQ(decodedFromText<Pick>(R"({"all":{"ignored":true}})"), Pick{Pick::All{}});
  for (const char* text : {R"({})", R"({"newest":{"_0":1},"oldest":{"_0":1}})", R"({"first":{"_0":1}})"}) {
    try {
      decodedFromText<Pick>(text);
      ADD_FAILURE() << text;
    } catch (const CodingError& error) {
      EXPECT_STREQ(error.what(), "Invalid number of keys found, expected one.") << text;
    }
  }
  const char* refused[] = {R"({"newest":{}})", R"({"newest":{"_0":1.5}})", R"({"newest":3})", R"({"all":[]})",
                           R"("all")"};
  for (const char* text : refused) EXPECT_THROW(decodedFromText<Pick>(text), CodingError) << text;
}

TEST(FileSelection, PicksCompareByCaseAndCount) {
  EXPECT_EQ(Pick{Pick::Newest{3}}, Pick{Pick::Newest{3}});
  EXPECT_NE(Pick{Pick::Newest{3}}, Pick{Pick::Newest{2}});
  EXPECT_NE(Pick{Pick::Newest{3}}, Pick{Pick::Oldest{3}});
  EXPECT_EQ(
      std::unordered_set<Pick>({Pick{Pick::Newest{3}}, Pick{Pick::Newest{3}}, Pick{Pick::Oldest{3}}, Pick{}}).size(),
      3U);
  ASSERT_NE(Pick{Pick::Largest{4}}.as<Pick::Largest>(), nullptr);
  EXPECT_EQ(Pick{Pick::Largest{4}}.as<Pick::Largest>()->count, 4);
  EXPECT_TRUE(Pick{}.is<Pick::All>());
}

TEST(FileSelection, ASelectionThatNamesNothing) {
  const FileSelection nothing;
  EXPECT_EQ(encodedText(nothing),
            R"({"places":[],"deep":false,"kinds":[],"extensions":[],"names":[],"exactNames":[],"mentions":[],)"
            R"("leave":{"kinds":[],"extensions":[],"names":[],"paths":[]},"pick":{"all":{}},"among":[],)"
            R"("withFolders":false})");
  EXPECT_EQ(decodedFromText<FileSelection>(encodedText(nothing)), nothing);
}

TEST(FileSelection, TheNewestLeasePDFsInDownloadsButNotTheOldVersions) {
  FileSelection selection;
  selection.places = {"Downloads"};
  selection.kinds = {Kind::pdf};
  selection.mentions = {"lease"};
  selection.date =
      FileSelection::DateLimit{june1, june1 + std::chrono::days(7), FileSelection::DateField::touched, "last week"};
  selection.copiesOf = "/Users/ana/lease.pdf";
  selection.leave = FileSelection::Leave{{Kind::folder}, {"tmp"}, {"old versions"}, {}};
  selection.pick = Pick{Pick::Newest{3}};
  selection.withFolders = true;
  const std::string text = encodedText(selection);
  EXPECT_EQ(text, R"({"places":["Downloads"],"deep":false,"kinds":["pdf"],"extensions":[],"names":[],"exactNames":[],)"
                  R"("mentions":["lease"],"date":{"since":"2026-06-01T00:00:00Z","before":"2026-06-08T00:00:00Z",)"
                  R"("field":"touched","phrase":"last week"},"copiesOf":"/Users/ana/lease.pdf",)"
                  R"("leave":{"kinds":["folder"],"extensions":["tmp"],"names":["old versions"],"paths":[]},)"
                  R"("pick":{"newest":{"_0":3}},"among":[],"withFolders":true})");
  EXPECT_EQ(decodedFromText<FileSelection>(text), selection);
  EXPECT_EQ(std::hash<FileSelection>{}(decodedFromText<FileSelection>(text)), std::hash<FileSelection>{}(selection));
}

TEST(FileSelection, OptionalAndRequiredKeys) {
  const std::string base = R"("places":[],"deep":true,"kinds":["screenshot"],"extensions":["png"],"names":["receipt"],)"
                           R"("exactNames":["A.png"],"mentions":[],"leave":{"kinds":[],"extensions":[],"names":[]},)"
                           R"("pick":{"oldest":{"_0":1}},"withFolders":false)";
  const auto read = decodedFromText<FileSelection>("{" + base + R"(,"among":["/a.png"],"date":null})");
  EXPECT_EQ(read.date, std::nullopt);
  EXPECT_EQ(read.copiesOf, std::nullopt);
  EXPECT_TRUE(read.leave.paths.empty());
  EXPECT_EQ(read.among, std::vector<std::string>{"/a.png"});
  EXPECT_THROW(decodedFromText<FileSelection>("{" + base + "}"), CodingError);
  EXPECT_THROW(decodedFromText<FileSelection>("{" + base + R"(,"among":[],"kinds":["pdfs"]})"), CodingError);
  EXPECT_THROW(decodedFromText<FileSelection::Leave>(R"({"kinds":[],"extensions":[]})"), CodingError);
  EXPECT_EQ(decodedFromText<FileSelection::Leave>(R"({"kinds":["audio"],"extensions":[],"names":[],"paths":null})"),
            (FileSelection::Leave{{Kind::audio}, {}, {}, {}}));
  EXPECT_THROW(decodedFromText<FileSelection::DateLimit>(R"({"field":"created","phrase":"today"})"), CodingError);
  EXPECT_THROW(decodedFromText<FileSelection::DateLimit>(R"({"field":"opened"})"), CodingError);
}

TEST(FileSelection, KindsAndDateFieldsInTheirOrder) {
  const auto kinds = allCases<Kind>();
  ASSERT_EQ(kinds.size(), 13U);
  EXPECT_EQ(toString(kinds.front()), "photo");
  EXPECT_EQ(toString(kinds.back()), "folder");
  EXPECT_EQ(fromString<Kind>("presentation"), Kind::presentation);
  EXPECT_EQ(fromString<Kind>("Photo"), std::nullopt);
  const auto fields = allCases<FileSelection::DateField>();
  EXPECT_EQ(std::vector<std::string_view>(
                {toString(fields[0]), toString(fields[1]), toString(fields[2]), toString(fields[3])}),
            std::vector<std::string_view>({"arrived", "changed", "opened", "touched"}));
}

TEST(SelectedFile, JSONForms) {
  const SelectedFile folder{"/Users/ana/Projects", "Projects", true,         0,           std::nullopt, std::nullopt,
                            std::nullopt,          "folder",   std::nullopt, std::nullopt};
  EXPECT_EQ(encodedText(folder),
            R"({"path":"/Users/ana/Projects","name":"Projects","isFolder":true,"bytes":0,"kind":"folder"})");
  const SelectedFile lease{"/Users/ana/Downloads/lease.pdf",
                           "lease.pdf",
                           false,
                           48'213,
                           june1,
                           june1 + std::chrono::hours(1),
                           june1 + std::chrono::hours(2),
                           "PDF document",
                           "The lease runs for a year.",
                           "…runs for a year…"};
  const FilesSelected answer{{folder, lease}, 7, false, 1};
  const std::string text = encodedText(answer);
  EXPECT_TRUE(text.ends_with(R"("matched":7,"isComplete":false,"unread":1})")) << text;
  EXPECT_EQ(decodedFromText<FilesSelected>(text), answer);
  EXPECT_THROW(decodedFromText<SelectedFile>(R"({"path":"/a","name":"a","isFolder":false,"bytes":1})"), CodingError);
  EXPECT_THROW(decodedFromText<FilesSelected>(R"({"files":[],"matched":0,"isComplete":true})"), CodingError);
  FilesSelected other = answer;
  other.unread = 0;
  EXPECT_NE(other, answer);
}

}  // namespace
}  // namespace ostrin
