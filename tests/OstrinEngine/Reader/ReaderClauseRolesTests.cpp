#include "OstrinEngine/Reader/Reader.hpp"

#include "ClauseReaderFixture.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <unordered_set>

namespace ostrin::engine {
namespace {

using testing::clauseReader;
using testing::textOf;
using Act = ReadTask::Act;
using RoleKind = Reader::Clause::Role::Kind;
using Role = Reader::Clause::Role;

struct RoleCase {
  std::string text;
  Role role;
  std::string rest;
};

Role acting(std::optional<Act> act) {
  return Role::acting(act);
}
Role of(RoleKind kind) {
  return Role::of(kind);
}

TEST(ReadClause, EachClauseGetsTheRoleOfTheFirstRuleThatApplies) {
  const std::vector<RoleCase> cases{
      {"please", of(RoleKind::remark), "please"},
      {"thanks", of(RoleKind::remark), "thanks"},
      {"keep the PDFs", of(RoleKind::keep), "the PDFs"},
      {"do not touch the PDFs", of(RoleKind::except), "the PDFs"},
      {"don't delete the invoices", of(RoleKind::except), "the invoices"},
      {"except for the screenshots", of(RoleKind::except), "the screenshots"},
      {"the invoices stay in Downloads", of(RoleKind::keep), "the invoices"},
      {"according to the notes", of(RoleKind::reference), "the notes"},
      {"I need the invoices from May", of(RoleKind::reference), "the invoices from May"},
      {"I need to move the invoices", acting(Act::move), "the invoices"},
      {"tidy up my Desktop", of(RoleKind::context), "my Desktop"},
      {"tidy up the mess", acting(Act::move), "the mess"},
      {"empty Downloads", acting(Act::setAside), "everything in Downloads"},
      {"clear out my Downloads folder", acting(Act::setAside), "everything in my Downloads folder"},
      {"empty the bottle", of(RoleKind::remark), "empty the bottle"},
      {"make a new photos folder", acting(Act::makeFolder), "a new photos folder"},
      {"make a list of files in the folder", acting(Act::write), "a list of files in the folder"},
      {"make me a summary of the report", acting(Act::summarize), "of the report"},
      {"write a summary of the report", acting(Act::summarize), "a summary of the report"},
      {"move a copy of the report to Desktop", acting(Act::copy), "a copy of the report to Desktop"},
      {"move copies", acting(Act::move), "copies"},
      {"set the old files aside", acting(Act::setAside), "the old files aside"},
      {"could you please then delete them", acting(Act::setAside), "them"},
      {"into Documents", of(RoleKind::destination), "into Documents"},
      {"take the PDFs in Downloads", of(RoleKind::reference), "the PDFs in Downloads"},
      {"take the PDFs to Desktop", acting(Act::move), "the PDFs to Desktop"},
      {"what is in report.pdf", of(RoleKind::read), "report.pdf"},
      {"check the invoices", of(RoleKind::read), "the invoices"},
      {"look through the notes for a summary", acting(Act::summarize), "the notes for a summary"},
      {"read my calendar", of(RoleKind::remark), ""},
      {"which files mention taxes", acting(Act::find), "which files mention taxes"},
      {"how many PDFs are there", of(RoleKind::question), "how many PDFs are there"},
      {"what changed between the two versions", acting(Act::compare), "what changed between the two versions"},
      {"the screenshots in the bin", acting(Act::setAside), "the screenshots in the bin"},
      {"the report.pdf", acting(std::nullopt), "the report.pdf"},
      {"zip up the invoices", acting(std::nullopt), "zip up the invoices"},
      {"the PDFs about taxes", of(RoleKind::reference), "the PDFs about taxes"},
      {"it is there", of(RoleKind::remark), "it is there"},
  };
  const auto reader = clauseReader();
  for (const auto& each : cases) {
    const auto clause = reader.readClause(ReaderWords::textTokens(each.text), each.text);
    EXPECT_EQ(clause.role, each.role) << each.text;
    EXPECT_EQ(textOf(clause.rest), each.rest) << each.text;
    EXPECT_EQ(clause.text, each.text);
    EXPECT_FALSE(clause.asked);
  }
}

TEST(ReadClause, WordsAreTheClauseWithoutItsLeadIns) {
  const auto reader = clauseReader();
  const auto clause = reader.readClause(ReaderWords::textTokens("could you please then move it"), "could you please then move it");
  EXPECT_EQ(textOf(clause.words), "move it");
  const auto alone = reader.readClause(ReaderWords::textTokens("please"), "please");
  EXPECT_EQ(textOf(alone.words), "please");
  EXPECT_TRUE(reader.readClause({}, "").rest.empty());
  EXPECT_EQ(reader.readClause({}, "").role, of(RoleKind::remark));
}

TEST(ReadClause, APointerAfterAListReadsWhatWasListed) {
  auto reader = clauseReader();
  const std::string text = "what is in it";
  EXPECT_EQ(reader.readClause(ReaderWords::textTokens(text), text).role, of(RoleKind::question));
  reader.listed = {testing::clauseHome + "/Downloads/a.pdf"};
  const auto clause = reader.readClause(ReaderWords::textTokens(text), text);
  EXPECT_EQ(clause.role, of(RoleKind::read));
  EXPECT_EQ(textOf(clause.rest), "it");
}

TEST(DropLeadIns, StripsOpenersUntilNoneIsLeftButNeverTheLastWord) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"could you please then move it", "move it"},
      {"ok so just", "just"},
      {"Ostrin, hey move these", "move these"},
      {"move it", "move it"},
      {"", ""},
  };
  for (const auto& [text, kept] : cases) {
    EXPECT_EQ(textOf(Reader::dropLeadIns(ReaderWords::textTokens(text))), kept) << text;
  }
}

struct VerbCase {
  std::string text;
  std::optional<Reader::VerbMatch> verb;
};

TEST(VerbOf, FindsTheVerbThatOpensTheClause) {
  const std::vector<VerbCase> cases{
      {"put them aside", Reader::VerbMatch{Act::setAside, 1}},
      {"lay the old ones aside", Reader::VerbMatch{Act::setAside, 1}},
      {"set the old files aside", Reader::VerbMatch{Act::setAside, 1}},
      {"get rid of it", Reader::VerbMatch{Act::setAside, 3}},
      {"change the name of it", Reader::VerbMatch{Act::rename, 4}},
      {"throw away the rest", Reader::VerbMatch{Act::setAside, 2}},
      {"move copies of the notes", Reader::VerbMatch{Act::copy, 1}},
      {"move the copy", Reader::VerbMatch{Act::copy, 1}},
      {"move the files", Reader::VerbMatch{Act::move, 1}},
      {"move copies", Reader::VerbMatch{Act::move, 1}},
      {"where's the report", Reader::VerbMatch{Act::find, 2}},
      {"set", std::nullopt},
      {"the files", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(Reader::verbOf(ReaderWords::textTokens(each.text)), each.verb) << each.text;
  }
}

TEST(MakeVerbOf, WhatIsMadeDecidesTheAct) {
  const std::vector<VerbCase> cases{
      {"make 3 new folders", Reader::VerbMatch{Act::makeFolder, 1}},
      {"create a Travel folder", Reader::VerbMatch{Act::makeFolder, 1}},
      {"make a list of files in the folder", Reader::VerbMatch{Act::write, 1}},
      {"create a copy of the notes", Reader::VerbMatch{Act::copy, 3}},
      {"make me a summary", Reader::VerbMatch{Act::summarize, 4}},
      {"prepare an overview", Reader::VerbMatch{Act::summarize, 3}},
      {"make it so", std::nullopt},
      {"build a house", std::nullopt},
      {"move a note", std::nullopt},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(Reader::makeVerbOf(ReaderWords::textTokens(each.text)), each.verb) << each.text;
  }
}

TEST(ActPhraseIn, EarlierPositionsWinOverListOrder) {
  EXPECT_EQ(Reader::actPhraseIn(ReaderWords::textTokens("summary of what changed")), (Reader::ActPhraseMatch{Act::summarize, 0, 1}));
  EXPECT_EQ(Reader::actPhraseIn(ReaderWords::textTokens("put them all together")), (Reader::ActPhraseMatch{Act::move, 2, 2}));
  EXPECT_EQ(Reader::actPhraseIn(ReaderWords::textTokens("the rest in the bin")), (Reader::ActPhraseMatch{Act::setAside, 2, 3}));
  EXPECT_EQ(Reader::actPhraseIn(ReaderWords::textTokens("the invoices")), std::nullopt);
}

TEST(SaysItStays, OnlyWhenNothingElseIsAsked) {
  const std::vector<std::pair<std::string, bool>> cases{
      {"the invoices stay", true},
      {"the invoices remain in Downloads", true},
      {"stay", false},
      {"move the invoices that stay", false},
      {"make a folder that stays", false},
      {"the invoices", false},
  };
  for (const auto& [text, stays] : cases) {
    EXPECT_EQ(Reader::saysItStays(ReaderWords::textTokens(text)), stays) << text;
  }
}

TEST(MentionsFiles, FileNamesItemWordsKindsAndVersions) {
  const std::vector<std::pair<std::string, bool>> cases{
      {"the report.pdf", true},   {"all the stuff", true},    {"my screenshots", true},
      {"the old versions", true}, {"the screen shot", false}, {"the bottle", false},
  };
  for (const auto& [text, mentions] : cases) {
    EXPECT_EQ(Reader::mentionsFiles(ReaderWords::textTokens(text)), mentions) << text;
  }
}

TEST(MentionPhraseIn, AboutCountsOnlyAfterWordsForFiles) {
  const std::vector<std::pair<std::string, std::optional<Reader::PhraseSpan>>> cases{
      {"the PDFs about taxes", Reader::PhraseSpan{2, 1}},
      {"the notes that mention taxes", Reader::PhraseSpan{2, 2}},
      {"talk about taxes", Reader::PhraseSpan{0, 2}},
      {"about taxes", std::nullopt},
      {"the trip about Rome", std::nullopt},
      {"the invoices", std::nullopt},
  };
  for (const auto& [text, span] : cases) {
    EXPECT_EQ(Reader::mentionPhraseIn(ReaderWords::textTokens(text)), span) << text;
  }
}

TEST(AsksPersonalData, APersonalStoreNamedWithoutFiles) {
  const std::vector<std::pair<std::string, bool>> cases{
      {"my calendar", true},
      {"through my inbox", true},
      {"my calendar file", false},
      {"the emails in notes.txt", false},
      {"the report", false},
      {"my the", false},
      {"", false},
  };
  for (const auto& [text, asks] : cases) {
    EXPECT_EQ(Reader::asksPersonalData(ReaderWords::textTokens(text)), asks) << text;
  }
}

TEST(IsIdleWord, WordsThatNameNothingTheReaderKnows) {
  struct IdleCase {
    std::string lower;
    bool isFileName;
    bool idle;
  };
  const std::vector<IdleCase> cases{
      {"banana", false, true},     {"fine", false, true},        {"the", false, true},     {"a", false, true},
      {"report.pdf", true, false}, {"12", false, false},         {"-3", false, false},     {"two", false, false},
      {"others", false, false},    {"everything", false, false}, {"pdfs", false, false},   {"excel", false, false},
      {"weeks", false, false},     {"list", false, false},       {"newest", false, false}, {"downloads", false, false},
      {"download", false, false},  {"returns", false, false},    {"report", false, false},
  };
  const auto reader = clauseReader();
  for (const auto& each : cases) {
    EXPECT_EQ(reader.isIdleWord(each.lower, each.isFileName), each.idle) << each.lower;
  }
  EXPECT_TRUE(Reader{}.isIdleWord("downloads", false));
}

TEST(StartsWithUnknownWord, AnUnknownFirstWordOrAKindUsedAsAVerb) {
  const std::vector<std::pair<std::string, bool>> cases{
      {"", false},
      {"the files", false},
      {"thanks a lot", false},
      {"frobnicate the files", true},
      {"move the files", true},
      {"zip up the invoices", true},
      {"zip files", false},
      {"zip this", false},
      {"zip", false},
      {"pdfs the", false},
      {"Downloads please", false},
  };
  const auto reader = clauseReader();
  for (const auto& [text, unknown] : cases) {
    EXPECT_EQ(reader.startsWithUnknownWord(ReaderWords::textTokens(text)), unknown) << text;
  }
}

TEST(Clause, EqualClausesHashAlikeAndRolesTellActsApart) {
  const auto reader = clauseReader();
  const auto first = reader.readClause(ReaderWords::textTokens("move the PDFs"), "move the PDFs");
  const auto again = reader.readClause(ReaderWords::textTokens("move the PDFs"), "move the PDFs");
  auto asked = first;
  asked.asked = true;
  const std::unordered_set<Reader::Clause> clauses{first, again, asked};
  EXPECT_EQ(clauses.size(), 2U);
  const std::unordered_set<Role> roles{acting(std::nullopt), acting(Act::move), acting(Act::copy),
                                       acting(Act::move),    of(RoleKind::keep),    of(RoleKind::remark)};
  EXPECT_EQ(roles.size(), 5U);
}

}  // namespace
}  // namespace ostrin::engine
