#include "OstrinEngine/Form/FileForm.hpp"

#include "OstrinEngine/Reader/ReaderSetUp.hpp"
#include "OstrinSpec/Tools/Scope.hpp"
#include "OstrinSpec/Language/Locale.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

using namespace FileForm;

JSONValue formAnswer(JSONValue::Object members) { return JSONValue(std::move(members)); }

JSONValue textList(std::vector<JSONValue> values) { return JSONValue(JSONValue::Array(std::move(values))); }

TEST(FileFormAnswer, IsReadOnlyWithAnExactActAndWhichAndCleanedTexts) {
  EXPECT_FALSE(decodeAnswer(JSONValue("move")));
  EXPECT_FALSE(decodeAnswer(formAnswer({{"act", "Move"}, {"which", "files_by_name"}})));
  EXPECT_FALSE(decodeAnswer(formAnswer({{"act", "move "}, {"which", "files_by_name"}})));
  EXPECT_FALSE(decodeAnswer(formAnswer({{"act", "move"}})));

  const auto bare = decodeAnswer(formAnswer({{"act", "move"}, {"which", "files_by_name"}}));
  ASSERT_TRUE(bare);
  EXPECT_EQ(*bare, (Filled{Act::move, Which::named, {}, {}, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt}));

  const auto read = decodeAnswer(formAnswer({{"act", "delete"},
                                             {"which", "files_in_a_folder"},
                                             {"kinds", textList({JSONValue(" pdfs "), JSONValue(""), JSONValue(3.0),
                                                                 JSONValue("screenshots")})},
                                             {"names", JSONValue("tax")},
                                             {"to_folder", JSONValue(" \n")},
                                             {"to_place", JSONValue("Taxes 2024 ")},
                                             {"extra", JSONValue("ignored")}}));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->act, Act::delete_);
  EXPECT_EQ(read->kinds, (std::vector<std::string>{"pdfs", "screenshots"}));
  EXPECT_TRUE(read->names.empty());
  EXPECT_FALSE(read->toFolder);
  EXPECT_EQ(read->toPlace, "Taxes 2024");
}

TEST(FileFormAnswer, IsToldInWordsAndAskedForWithTheRequestAndTheListedFiles) {
  const Filled named{Act::move, Which::named, {"pdfs"}, {"tax"}, "downloads", "2024", std::nullopt, {}, std::nullopt};
  EXPECT_EQ(named.summary(),
            "Move them \u00B7 files named \u201Ctax\u201D \u00B7 pdfs \u00B7 from downloads \u00B7 into the folder 2024");
  EXPECT_EQ((Filled{Act::delete_, Which::listed, {}, {}, {}, {}, {}, {}, {}}.summary()),
            "Move them to the Trash \u00B7 the files listed");
  EXPECT_EQ((Filled{Act::makeFolder, Which::none, {"pdfs", "photos", "videos"}, {}, {}, {}, {}, {}, {}}.summary()),
            "Make a folder \u00B7 pdfs, photos and videos");
  EXPECT_NE(named, (Filled{Act::move, Which::named, {"tax"}, {"pdfs"}, "downloads", "2024", {}, {}, {}}));

  std::vector<std::string> listed;
  for (const char* name : {"a.pdf", "b.pdf", "c.pdf", "d.pdf", "e.pdf", "f.pdf"}) listed.push_back(std::string("/x/") + name);
  EXPECT_EQ(prompt("\n  move them \nsecond line", listed),
            "Request: move them\nFiles listed below the request: 6 (a.pdf, b.pdf, c.pdf, d.pdf, e.pdf, f.pdf)");
  listed.push_back("/x/g.pdf");
  EXPECT_EQ(prompt("move them", listed),
            "Request: move them\nFiles listed below the request: 7 (a.pdf, b.pdf, c.pdf, d.pdf, e.pdf, f.pdf, \u2026)");
  const ModelRequest request = modelRequest("move them", {});
  EXPECT_EQ(request.purpose, "read the files form");
  EXPECT_EQ(request.prompt, "Request: move them");
  EXPECT_EQ(request.instructions.size(), 408u);
  EXPECT_EQ(request.options.maximumResponseTokens, 300);
  ASSERT_TRUE(request.schema && request.schema->as<Schema::Object>());
  EXPECT_EQ(request.schema->as<Schema::Object>()->fields.size(), 9u);
}

TEST(FileFormRules, FillTheFixedDeleteSentencesForTheListedFilesOnly) {
  struct RulesCase {
    const char* request;
    std::size_t listed;
    bool fills;
  };
  const RulesCase cases[] = {
      {"Delete them!", 3, true},
      {"delete them.", 3, true},
      {"DELETE IT", 3, true},
      {"delete them", 0, false},
      {"Delete them all", 3, false},
      {"Delete these 1,204 extra copies of duplicate files. One copy of each stays where it is.", 1204, true},
      {"Delete these 1204 extra copies of duplicate files. One copy of each stays where it is.", 1204, true},
      {"Delete these 1,203 extra copies of duplicate files. One copy of each stays where it is.", 1204, false},
      {"Delete this 1 extra copy of duplicate files. One copy of each stays where it is.", 1, true},
      {"Delete these 1 extra copy of duplicate files. One copy of each stays where it is.", 1, false},
      {"Delete this 1 extra copies of duplicate files. One copy of each stays where it is.", 1, false},
      {"Delete these twelve extra copies of duplicate files. One copy of each stays where it is.", 12, false},
      {"Delete  these 12 extra copies of duplicate files. One copy of each stays where it is.", 12, false},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> listed(c.listed, "/x/a.pdf");
    const auto form = fromRules(c.request, listed);
    EXPECT_EQ(form.has_value(), c.fills) << c.request;
    if (form) {
      EXPECT_EQ(*form, (Filled{Act::delete_, Which::listed, {}, {}, {}, {}, {}, {}, {}})) << c.request;
    }
  }
}

TEST(FileFormGrounding, DropsAnswersTheRequestDoesNotHoldAndSpellsTheFolderAsWritten) {
  const std::string request = "Put the receipts in a folder called Tax 2024";
  Filled form{Act::makeFolderAndMove, Which::named, {"pdfs", "receipts"}, {"invoices"}, "downloads",
              "folder called tax 2024", "desktop", {"receipt"}, std::nullopt};
  const Filled grounded = groundedAnswers(form, request);
  EXPECT_EQ(grounded.kinds, (std::vector<std::string>{"receipts"}));
  EXPECT_TRUE(grounded.names.empty());
  EXPECT_EQ(grounded.except, (std::vector<std::string>{"receipt"}));
  EXPECT_FALSE(grounded.fromPlace);
  EXPECT_FALSE(grounded.toPlace);
  EXPECT_EQ(grounded.toFolder, "Tax 2024");

  form.toFolder = "new folder called tax 2024";
  EXPECT_FALSE(groundedAnswers(form, request).toFolder);
  EXPECT_EQ(folderNameAsWritten("Taxes", "move them to tax"), "Taxes");
  EXPECT_FALSE(folderNameAsWritten("New Folder", "put them in a new folder"));
  EXPECT_EQ(folderNameAsWritten("budget (2024)", "move it to Budget (2024) please"), "Budget (2024)");
  EXPECT_EQ(folderNameAsWritten("work", "work files go to WORK"), "WORK");
  EXPECT_EQ(folderNameAsWritten("'new'", "call it 'new'"), "new");
}

TEST(FileFormWords, TellKindsPlacesAndDestinations) {
  struct SingularCase {
    const char* word;
    const char* one;
  };
  for (const auto& c : {SingularCase{"batteries", "battery"}, {"ties", "tie"}, {"ies", "ie"}, {"boxes", "box"},
                        {"watches", "watch"}, {"glasses", "glass"}, {"bus", "bu"}, {"as", "as"}, {"pdfs", "pdf"}}) {
    EXPECT_EQ(singular(c.word), c.one) << c.word;
  }
  for (const char* word : {"Screenshots", "PDFs", "dmgs", "JPGs", "photo"}) EXPECT_TRUE(isKindWord(word)) << word;
  for (const char* word : {"folders", "invoice"}) EXPECT_FALSE(isKindWord(word)) << word;

  const std::set<std::string> roots{"desktop", "documents", "downloads"};
  const auto fromTo = requestWords("move the pdfs from downloads into documents", false);
  EXPECT_TRUE(usedAsPlace("downloads", fromTo, roots));
  EXPECT_TRUE(usedAsPlace("Documents", fromTo, roots));
  EXPECT_TRUE(usedAsPlace("desktop", fromTo, roots));
  EXPECT_FALSE(usedAsPlace("pdfs", fromTo, roots));
  EXPECT_FALSE(usedAsPlace("documents", requestWords("move my documents to the desktop", false), roots));
  EXPECT_TRUE(isDestinationWord("archive", requestWords("put them into my archive folder", false)));
  const auto archive = requestWords("move archive files to the desktop", false);
  EXPECT_FALSE(isDestinationWord("archive", archive));
  EXPECT_TRUE(isDestinationWord("desktop", archive));
  EXPECT_FALSE(isNamedKind("Pdfs", fromTo, roots));
  EXPECT_TRUE(isNamedKind("pdfs", fromTo, roots));
}

TEST(FileFormWords, ReadTheRequestsWordsAndItsVerb) {
  EXPECT_EQ(requestWords("Move report.pdf and ~/Desktop/x -> Archive", true),
            (std::vector<std::string>{"move", "and", "to", "archive"}));
  EXPECT_EQ(requestWords("Move report.pdf and ~/Desktop/x -> Archive", false),
            (std::vector<std::string>{"move", "report", "pdf", "and", "desktop", "x", "to", "archive"}));
  EXPECT_EQ(requestWords("keep .hidden etc. chapter2.txt", true),
            (std::vector<std::string>{"keep", "hidden", "etc"}));

  struct VerbCase {
    const char* request;
    std::optional<std::string> folder;
    Verb verb;
  };
  const VerbCase cases[] = {
      {"move the screenshots to the trash", std::nullopt, Verb::mixed},
      {"trash everything in Downloads", std::nullopt, Verb::delete_},
      {"clear the desktop", std::nullopt, Verb::delete_},
      {"clear the desktop into a folder", std::nullopt, Verb::none},
      {"get rid of the duplicates", std::nullopt, Verb::mixed},
      {"get the invoices from Mail", std::nullopt, Verb::move},
      {"back up my photos", std::nullopt, Verb::copy},
      {"copy the photos and put them in Trips", std::nullopt, Verb::copy},
      {"copy the photos and move the rest", std::nullopt, Verb::mixed},
      {"delete the old invoices -> Archive", std::nullopt, Verb::mixed},
      {"make a folder Move Later for the scans", "Move Later", Verb::none},
      {"make a folder Move Later for the scans", std::nullopt, Verb::move},
      {"   ", std::nullopt, Verb::none},
  };
  for (const auto& c : cases) EXPECT_EQ(requestVerb(c.request, c.folder), c.verb) << c.request;
}

TEST(FileFormWords, ReadQualifiersTheFormCannotHold) {
  const Scope scope("/home/ana", {"/home/ana/Desktop", "/home/ana/Documents", "/home/ana/Downloads"}, {},
                    "/home/ana/Holding");
  const Date now = std::chrono::sys_days(std::chrono::year{2026} / 6 / 15);
  const Reader reader = makeReader(scope, {}, {}, now, Calendar{TimeZone{"UTC"}, Locale{"en_US"}});
  const std::set<std::string> roots{"desktop", "documents", "downloads"};
  const auto read = [&](const char* request, std::vector<std::string> held = {}) {
    return readQualifiers(request, held, reader, roots);
  };
  EXPECT_EQ(read("move the newest pdfs from last week").unheld, "it says which of them or how big (\u201Cnewest\u201D)");
  EXPECT_EQ(read("delete the last three screenshots").unheld, "it says which of them (\u201Clast three\u201D)");
  EXPECT_EQ(read("delete the last 3 screenshots").unheld, "it says which of them (\u201Clast 3\u201D)");
  const auto week = read("delete the screenshots from last week");
  EXPECT_FALSE(week.unheld);
  EXPECT_TRUE(week.date);
  EXPECT_FALSE(read("move the pdfs from last week and the last 5 docs").unheld);

  const auto installers = read("delete the older installers");
  ASSERT_TRUE(installers.date);
  EXPECT_EQ(installers.date->before, now - std::chrono::days(7));
  EXPECT_EQ(installers.date->field, FileSelection::DateField::touched);
  EXPECT_EQ(installers.date->phrase, "older");
  EXPECT_EQ(read("delete the older screenshots").date->before, now - std::chrono::days(30));

  EXPECT_EQ(read("move the tax pdfs to Archive").names, (std::vector<std::string>{"tax"}));
  EXPECT_EQ(read("move my 2023 tax pdfs").names, (std::vector<std::string>{"tax"}));
  EXPECT_EQ(read("move the old holiday trip photos").names, (std::vector<std::string>{"holiday trip"}));
  EXPECT_TRUE(read("put them in a folder called tax pdfs", {"tax pdfs"}).names.empty());
  EXPECT_TRUE(read("move the pdfs in Documents to the Desktop").names.empty());
}

TEST(FileFormFiles, AreOfTheKindAWordNames) {
  struct KindCase {
    const char* kind;
    const char* path;
    bool matches;
  };
  const KindCase cases[] = {
      {"Photos", "/x/a.HEIC", true},
      {"screenshots", "/x/Screenshot 2024-05-01 at 10.00.png", true},
      {"screenshots", "/x/shot.png", false},
      {"epubs", "/x/b.epub", true},
      {"epubs", "/x/b", false},
      {"pdfs", "/x/notes.txt", false},
  };
  for (const auto& c : cases) EXPECT_EQ(kindMatches(c.kind, c.path), c.matches) << c.kind << " " << c.path;
}

}  // namespace
}  // namespace ostrin::engine
