// The words of chained requests: which lines are chains and how they split
// into clauses of different kinds, arrow shorthand, the kinds themselves,
// and the person an earlier clause names.

#include "OstrinEngine/Chains/ChainWords.hpp"
#include "OstrinSpec/Compiling/RequestCompiler.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

using ChainWords::Clause;
using ClauseKind = ChainWords::Kind;

// Reads as settings clauses exactly the texts it is given.
class SettingsWords final : public ReadsClauses {
 public:
  explicit SettingsWords(std::set<std::string, std::less<>> texts) : texts_(std::move(texts)) {}
  bool readsClause(std::string_view clause) const override { return texts_.contains(clause); }

 private:
  std::set<std::string, std::less<>> texts_;
};

TEST(ChainWords, SplitALineIntoClausesOfDifferentKindsOrFindItIsNoChain) {
  struct ClausesCase {
    std::string line;
    std::optional<std::vector<Clause>> clauses;
  };
  const std::vector<ClausesCase> cases{
      {"zip the screenshots, then move them to the Trash",
       std::vector<Clause>{{ClauseKind::zip, "zip the screenshots", false, false},
                           {ClauseKind::files, "move them to the Trash", true, false}}},
      {"zip the screenshots, then move the originals to the Trash",
       std::vector<Clause>{{ClauseKind::zip, "zip the screenshots", false, false},
                           {ClauseKind::files, "move the originals to the Trash", false, true}}},
      {"please zip the logs and then trash them",
       std::vector<Clause>{{ClauseKind::zip, "zip the logs", false, false}, {ClauseKind::files, "trash them", true, false}}},
      {"remind me to call Bob, then zip the screenshots",
       std::vector<Clause>{{ClauseKind::reminders, "remind me to call Bob", false, false},
                           {ClauseKind::zip, "zip the screenshots", false, false}}},
      {"For the trip photos, zip them, then email them to Mum",
       std::vector<Clause>{{ClauseKind::zip, "For the trip photos, zip them", false, false},
                           {ClauseKind::mail, "email them to Mum", true, false}}},
      {"slow and disk full, can you fix both",
       std::vector<Clause>{{ClauseKind::load, "speed up my Mac", false, false}, {ClauseKind::storage, "free up space", false, false}}},
      {"make a folder Trip in Documents and copy the PDFs in Downloads into it, then zip it",
       std::vector<Clause>{{ClauseKind::files, "make a folder Trip in Documents and copy the PDFs in Downloads into it", false, false},
                           {ClauseKind::zip, "zip it", true, false}}},
      {"move the PDFs to Work and the images to Pictures", std::nullopt},
      {"email Anna saying the report is done and the budget is approved", std::nullopt},
      {"zip the screenshots", std::nullopt},
      {"", std::nullopt},
      {"zip the logs, then trash them " + std::string(400, 'x'), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ChainWords::clauses(c.line, {}), c.clauses) << c.line;
}

TEST(ChainWords, KeepASettingsClauseWholeWhenItsReaderReadsItAsOne) {
  const SettingsWords settings({"turn on do not disturb", "turn on do not disturb and turn on dark mode"});
  const auto read = ChainWords::clauses("turn on do not disturb and turn on dark mode, then zip the logs", {&settings});
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, (std::vector<Clause>{{ClauseKind::settings, "turn on do not disturb and turn on dark mode", false, false},
                                        {ClauseKind::zip, "zip the logs", false, false}}));
}

TEST(ChainWords, GiveEachClauseItsKindFromItsFirstWords) {
  struct KindCase {
    std::string text;
    std::optional<ClauseKind> previous;
    std::optional<ClauseKind> kind;
  };
  const std::vector<KindCase> cases{
      {"empty the Trash", std::nullopt, ClauseKind::settings},
      {"move it to the Trash", std::nullopt, ClauseKind::files},
      {"tell them", ClauseKind::calendar, ClauseKind::calendar},
      {"tell them", ClauseKind::files, ClauseKind::mail},
      {"but keep the logs", ClauseKind::storage, ClauseKind::storage},
      {"but keep the logs", ClauseKind::files, std::nullopt},
      {"turn my notes into reminders", std::nullopt, ClauseKind::reminders},
      {"clear out the caches", std::nullopt, ClauseKind::storage},
      {"clear out the Downloads folder", std::nullopt, ClauseKind::files},
      {"move the standup to Friday", std::nullopt, ClauseKind::calendar},
      {"Make a note", std::nullopt, ClauseKind::notes},
      {"make a folder", std::nullopt, ClauseKind::files},
      {"save it", ClauseKind::zip, ClauseKind::zip},
      {"send it to Anna", std::nullopt, ClauseKind::mail},
  };
  for (const auto& c : cases) EXPECT_EQ(ChainWords::plainKind(c.text, c.previous), c.kind) << c.text;
  const SettingsWords settings({"dim the screen"});
  EXPECT_EQ(ChainWords::clauseKind("dim the screen", std::nullopt, {&settings}), ClauseKind::settings);
  EXPECT_EQ(ChainWords::plainKind("dim the screen", std::nullopt), std::nullopt);
}

TEST(ChainWords, RewriteArrowShorthandIntoPlainClauses) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"screenshots -> Old Stuff", "move screenshots into Old Stuff"},
      {"move the PDFs -> Work", "move the PDFs into Work"},
      {"screenshots -> Archive", "screenshots -> Archive"},
      {"logs -> zip", "zip logs"},
      {"logs -> zip to Backups", "zip logs into Backups"},
      {"report.txt -> notes.md", "rename report.txt to notes.md"},
      {"report.txt -> Work/notes.md", "rename report.txt to notes.md, then move it to Work"},
      {"the standup -> Friday 10am", "move the standup to Friday 10am"},
      {"Anna -> invite + agenda.pdf", "Anna -> draft an invite with the agenda.pdf attached"},
      {"receipts -> expense report", "make an expense report from receipts"},
      {"notes -> reminders", "turn notes into reminders"},
      {"scans -> pdf", "turn scans into a PDF"},
      {"photos -> copies in Backup", "copy photos into Backup"},
      {"screenshots -> zip -> trash them", "zip screenshots -> trash them"},
      {"no arrow here", "no arrow here"},
  };
  for (const auto& [line, expanded] : cases) EXPECT_EQ(ChainWords::expandArrows(line), expanded) << line;
}

TEST(ChainWords, TakeOnlyAContactForThePersonAnEarlierClauseNames) {
  const auto contacts = [](std::string_view name) { return name == "Sam" || name == "Kim" || name == "Anna"; };
  const auto nobody = [](std::string_view) { return false; };
  EXPECT_EQ(ChainWords::personIn({"Lunch with Sam tomorrow"}, contacts), "Sam");
  EXPECT_EQ(ChainWords::personIn({"lunch with Sam", "coffee with Kim"}, contacts), "Kim");
  // "for Paris" names a place, not one of the person's contacts: "tell them" stays as it is.
  EXPECT_EQ(ChainWords::personIn({"book the tickets for Paris"}, contacts), std::nullopt);
  EXPECT_EQ(ChainWords::personIn({"Lunch with Sam tomorrow"}, nobody), std::nullopt);

  EXPECT_EQ(ChainWords::addressTo("email him the menu", "Sam"), "email to Sam the menu");
  EXPECT_EQ(ChainWords::addressTo("email him", "Anna"), "email Anna");
  EXPECT_EQ(ChainWords::addressTo("tell her", "Anna"), "tell Anna");
  EXPECT_EQ(ChainWords::addressTo("draft her an email", "Anna"), "draft an email to Anna");
  EXPECT_EQ(ChainWords::addressTo("draft an invite for the class", "Anna"), "draft an invite for the class");
}

TEST(ChainWords, KeepRequestsAboutPhotosOutOfChains) {
  EXPECT_TRUE(ChainWords::mentionsPhotos("zip the photos from Rome, then email them"));
  EXPECT_TRUE(ChainWords::mentionsPhotos("make an album of my selfies"));
  EXPECT_FALSE(ChainWords::mentionsPhotos("zip the screenshots, then move them to the Trash"));
}

}  // namespace
}  // namespace ostrin::engine
