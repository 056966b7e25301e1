#include "OstrinEngine/Reader/Reader.hpp"
#include "OstrinEngine/Reader/ReaderWords.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace ostrin::engine {
namespace {

using namespace std::chrono;
using Kind = FileSelection::Kind;
using DateField = FileSelection::DateField;
using DateLimit = FileSelection::DateLimit;
using Pick = FileSelection::Pick;
using Strings = std::vector<std::string>;

const Date now = sys_days{year{2025} / March / day{5}} + hours{20} + minutes{30};

Reader makeTestReader() {
  Reader reader;
  reader.roots = {{"Downloads", "/home/ana/Downloads", true},
                  {"Documents", "/home/ana/Documents", true},
                  {"Desktop", "/home/ana/Desktop", true}};
  reader.folders = {{"Receipts", "/home/ana/Documents/Receipts", false},
                    {"Screenshots", "/home/ana/Pictures/Screenshots", false},
                    {"Taxes", "/home/ana/Documents/Taxes", false}};
  reader.known = {{"Receipts", "/home/ana/Documents/Receipts", true},
                  {"Screenshots", "/home/ana/Pictures/Screenshots", true},
                  {"Taxes", "/home/ana/Documents/Taxes", true},
                  {"Tax Return 2023.pdf", "/home/ana/Documents/Tax Return 2023.pdf", false},
                  {"budget", "/home/ana/Documents/budget", false}};
  reader.now = now;
  reader.calendar = Calendar{TimeZone{"America/New_York"}, Locale{"en_US"}};
  return reader;
}

const Reader reader = makeTestReader();

ItemWords read(std::string_view text, std::vector<Kind> kinds = {}) {
  return reader.readItemWords(ReaderWords::textTokens(text), kinds);
}

// The kinds and extensions the file-kind table gives a word.
std::pair<std::vector<Kind>, Strings> kindOf(std::string_view word) {
  for (const auto& kind : ReaderWords::kindWords())
    if (kind.words == ReaderWords::Phrase{std::string(word)}) return {kind.kinds, kind.extensions};
  ADD_FAILURE() << word << " is no file-kind word";
  return {};
}

TEST(ItemPhrases, AnEmptyPhrasePointsBackAndTakesTheAssumedKinds) {
  const ItemWords none = read("", {Kind::document});
  EXPECT_EQ(none.label, "files");
  EXPECT_TRUE(none.refersBack);
  EXPECT_TRUE(none.singular);
  EXPECT_EQ(none.selection.kinds, std::vector<Kind>{Kind::document});
  EXPECT_EQ(read("").selection, FileSelection{});
}

TEST(ItemPhrases, PointerWordsReferBackWithTheirNumber) {
  struct Case {
    const char* text;
    bool singular;
  };
  for (const Case c : {Case{"them", false}, Case{"those copies", false}, Case{"it", true}, Case{"this file", true},
                       Case{"one file", true}, Case{"a file", true}}) {
    const ItemWords items = read(c.text);
    EXPECT_TRUE(items.refersBack) << c.text;
    EXPECT_EQ(items.singular, c.singular) << c.text;
    EXPECT_EQ(items.count, std::nullopt) << c.text;
  }
}

TEST(ItemPhrases, PicksTakeTheirCounts) {
  struct Case {
    const char* text;
    Pick pick;
    std::optional<std::int64_t> count;
    bool singular;
  };
  const Case cases[] = {
      {"the newest", Pick{Pick::Newest{1}}, std::nullopt, true},
      {"the 3 newest photos", Pick{Pick::Newest{3}}, std::nullopt, false},
      {"the newest 3 photos", Pick{Pick::Newest{3}}, std::nullopt, false},
      {"the 3 oldest photos", Pick{Pick::Oldest{3}}, 3, false},
      {"the most recent", Pick{Pick::Newest{1}}, std::nullopt, true},
      {"the last 2 files", Pick{Pick::Newest{2}}, std::nullopt, false},
      {"an oldest file", Pick{Pick::Oldest{1}}, std::nullopt, true},
      {"two biggest videos", Pick{Pick::Largest{2}}, 2, false},
      {"the smallest one", Pick{Pick::Smallest{1}}, std::nullopt, true},
      {"the newest of the photos", Pick{Pick::Newest{1}}, std::nullopt, true},
      {"2 files", Pick{}, 2, false},
      {"two PDFs", Pick{}, 2, false},
  };
  for (const auto& c : cases) {
    const ItemWords items = read(c.text);
    EXPECT_EQ(items.selection.pick, c.pick) << c.text;
    EXPECT_EQ(items.count, c.count) << c.text;
    EXPECT_EQ(items.singular, c.singular) << c.text;
    EXPECT_TRUE(items.unknown.empty()) << c.text;
  }
  const ItemWords recent = read("recent photos");
  EXPECT_EQ(recent.selection.pick, Pick{});
  EXPECT_EQ(recent.selection.date, (DateLimit{now - hours{24 * 7}, std::nullopt, DateField::arrived, "recent"}));
}

TEST(ItemPhrases, TheOthersAndTheOlderOnes) {
  EXPECT_TRUE(read("the rest").others);
  EXPECT_TRUE(read("the others").others);
  const ItemWords older = read("the older ones");
  EXPECT_TRUE(older.others);
  EXPECT_FALSE(older.singular);
  EXPECT_EQ(older.selection.date, (DateLimit{std::nullopt, now - hours{24 * 30}, DateField::touched, "older"}));
}

TEST(ItemPhrases, ExceptPhrasesBecomeLeaveOutRules) {
  const ItemWords photos = read("everything except the photos");
  const auto [kinds, extensions] = kindOf("photos");
  EXPECT_EQ(photos.selection.leave.kinds, kinds);
  EXPECT_EQ(photos.selection.leave.extensions, extensions);
  EXPECT_EQ(photos.label, "everything");
  EXPECT_TRUE(photos.selection.withFolders);
  EXPECT_TRUE(photos.unknown.empty());
  EXPECT_TRUE(photos.askedLeave.isEmpty());

  const ItemWords old = read("all files except old ones");
  EXPECT_EQ(old.selection.date, (DateLimit{now - hours{24 * 30}, std::nullopt, DateField::touched, "not old"}));

  EXPECT_EQ(read("everything except these").unknown, Strings{"these"});
  const ItemWords yesterday = read("everything except yesterday");
  EXPECT_EQ(yesterday.unknown, Strings{"yesterday"});
  EXPECT_EQ(yesterday.selection.date, std::nullopt);

  const ItemWords blue = read("everything but not the blue ones");
  EXPECT_EQ(blue.selection.leave.names, Strings{"blue"});
  EXPECT_TRUE(blue.unknown.empty());

  const ItemWords named = read("everything except report.pdf");
  EXPECT_EQ(named.selection.leave.names, Strings{"report"});

  // The words after the second except phrase turn the first one's date, which turns again.
  const ItemWords twice = read("everything except photos except old ones");
  EXPECT_EQ(twice.selection.leave.kinds, kindOf("photos").first);
  EXPECT_EQ(twice.selection.date,
            (DateLimit{std::nullopt, now - hours{24 * 30}, DateField::touched, "not not old"}));
  EXPECT_TRUE(twice.unknown.empty());
}

TEST(ItemPhrases, ALongChainOfExceptPhrasesIsReadWithoutDeepRecursion) {
  std::string text = "files";
  for (int index = 0; index < 1500; ++index) text += " except";
  const ItemWords items = read(text + " photos");
  EXPECT_EQ(items.label, "files");
  EXPECT_EQ(items.selection.leave.names, Strings{"except"});
}

TEST(ItemPhrases, NotStartsATimePhraseNotAnExcept) {
  const ItemWords items = read("files not opened in a year");
  EXPECT_EQ(items.selection.date,
            (DateLimit{std::nullopt, now - hours{24 * 365}, DateField::opened, "not opened in a year"}));
  EXPECT_TRUE(items.selection.leave.isEmpty());
  EXPECT_TRUE(items.unknown.empty());
}

TEST(ItemPhrases, MentionsKnownNamesAndFileNames) {
  EXPECT_EQ(read("invoices that mention the Acme deal").selection.mentions, Strings{"Acme deal"});

  const ItemWords tax = read("tax return 2023.pdf");
  EXPECT_EQ(tax.selection.exactNames, Strings{"Tax Return 2023.pdf"});
  EXPECT_EQ(tax.label, "Tax Return 2023.pdf");
  EXPECT_TRUE(tax.unknown.empty());
  EXPECT_TRUE(tax.singular);

  // A known name without a dot or a space is matched as name words only.
  const ItemWords budget = read("budget");
  EXPECT_TRUE(budget.selection.exactNames.empty());
  EXPECT_EQ(budget.selection.names, Strings{"budget"});
  EXPECT_TRUE(budget.unknown.empty());

  EXPECT_EQ(read("*.pdf and .PDF").selection.extensions, (Strings{"pdf", "pdf"}));

  const ItemWords copies = read("copies of report.pdf");
  EXPECT_EQ(copies.selection.copiesOf, "report.pdf");
  EXPECT_TRUE(copies.selection.exactNames.empty());
  const ItemWords duplicates = read("report.pdf duplicates");
  EXPECT_EQ(duplicates.selection.copiesOf, "report.pdf");
  EXPECT_TRUE(duplicates.selection.exactNames.empty());
  EXPECT_TRUE(duplicates.copies);
  EXPECT_FALSE(read("a copy").copies);
}

TEST(ItemPhrases, DateVerbsGiveTheFieldAndDownloadsThePlace) {
  EXPECT_EQ(read("downloaded pdfs").selection.places, Strings{"/home/ana/Downloads"});
  EXPECT_EQ(read("pdfs downloaded to Desktop").selection.places,
            (Strings{"/home/ana/Downloads", "/home/ana/Desktop"}));
  EXPECT_EQ(read("photos edited last month").selection.date->field, DateField::changed);
}

TEST(ItemPhrases, PlacesInThePhrase) {
  struct Case {
    const char* text;
    Strings places;
    bool deep;
  };
  const Case cases[] = {
      {"pdfs in Downloads", {"/home/ana/Downloads"}, false},
      {"invoices in the Receipts folder", {"/home/ana/Documents/Receipts"}, true},
      {"documents from last week", {}, false},
      {"Documents from last week", {"/home/ana/Documents"}, true},
      {"pdfs in documents", {"/home/ana/Documents"}, true},
      {"documents folder", {"/home/ana/Documents"}, true},
      {"documents pdfs", {"/home/ana/Documents"}, true},
      {"pdf documents", {"/home/ana/Documents"}, true},
      {"the screenshots", {}, false},
      {"in Screenshots", {"/home/ana/Pictures/Screenshots"}, true},
      {"my taxes", {"/home/ana/Documents/Taxes"}, true},
      {"taxes spreadsheet", {}, false},
      {"out of Downloads", {"/home/ana/Downloads"}, false},
      {"out Downloads", {"/home/ana/Downloads"}, false},
      {"Desktop files on my desktop", {"/home/ana/Desktop"}, false},
  };
  for (const auto& c : cases) {
    const ItemWords items = read(c.text);
    EXPECT_EQ(items.selection.places, c.places) << c.text;
    EXPECT_EQ(items.selection.deep, c.deep) << c.text;
  }
  const ItemWords receipts = read("pdfs in the Receipts folder");
  EXPECT_EQ(receipts.label, "pdfs");
  EXPECT_TRUE(receipts.unknown.empty());
  // "invoices" is no kind of file: its name words are looked for, and asked about.
  const ItemWords invoices = read("invoices in the Receipts folder");
  EXPECT_EQ(invoices.selection.names, Strings{"invoice"});
  EXPECT_EQ(invoices.unknown, Strings{"invoices"});
  EXPECT_EQ(read("the screenshots").selection.kinds, kindOf("screenshots").first);
  EXPECT_EQ(read("documents from last week").selection.kinds, kindOf("documents").first);
  EXPECT_FALSE(read("everything in Downloads").singular);
  EXPECT_FALSE(read("in Downloads").singular);
}

TEST(ItemPhrases, ToDoListsRunsAndLabels) {
  const ItemWords toDo = read("my to do lists");
  EXPECT_EQ(toDo.selection.names, Strings{"to do"});
  EXPECT_TRUE(toDo.unknown.empty());
  EXPECT_FALSE(toDo.singular);
  EXPECT_TRUE(read("my to do list").singular);

  const ItemWords blue = read("the blue quarterly thing");
  EXPECT_EQ(blue.selection.names, Strings{"blue quarterly"});
  EXPECT_EQ(blue.unknown, Strings{"blue quarterly"});
  EXPECT_EQ(blue.label, "blue quarterly");
  EXPECT_TRUE(blue.singular);

  const ItemWords reports = read("quarterly reports or invoices");
  EXPECT_EQ(reports.selection.names.front(), "quarterly report");
  EXPECT_FALSE(reports.singular);

  // A word of marks alone leaves no name words; the label still names the items.
  EXPECT_EQ(read("@").label, "files");
  EXPECT_EQ(read("photos @").label, "photos");

  const ItemWords pdfs = read("PDFs and notes");
  EXPECT_EQ(pdfs.label, "PDFs and notes");
  EXPECT_EQ(read("everything").label, "everything");
  EXPECT_EQ(read("files", {Kind::document}).selection.kinds, std::vector<Kind>{Kind::document});
  EXPECT_TRUE(read("pdfs", {Kind::document}).selection.kinds == kindOf("pdfs").first);
}

TEST(ItemPhrases, AmongIsWhatWasListed) {
  Reader listing = reader;
  listing.listed = {"/home/ana/a.pdf", "/home/ana/b.pdf"};
  EXPECT_EQ(listing.readItemWords(ReaderWords::textTokens("the pdfs"), {}).selection.among, listing.listed);
}

TEST(ItemPhrases, CountNearAPickWord) {
  const Strings words{"the", "3", "newest", "two", "a"};
  EXPECT_EQ(ReaderWords::countNear(1, 2, 5, words), (std::pair<std::int64_t, std::size_t>{2, 1}));
  EXPECT_EQ(ReaderWords::countNear(1, 2, 3, words), (std::pair<std::int64_t, std::size_t>{3, 0}));
  EXPECT_EQ(ReaderWords::countNear(2, 2, 5, words), (std::pair<std::int64_t, std::size_t>{3, 0}));
  EXPECT_EQ(ReaderWords::countNear(1, 0, 5, Strings{"newest", "a", "file"}), (std::pair<std::int64_t, std::size_t>{1, 0}));
  EXPECT_EQ(ReaderWords::countNear(1, 1, 2, Strings{"one", "newest"}), (std::pair<std::int64_t, std::size_t>{1, 0}));
}

}  // namespace
}  // namespace ostrin::engine
