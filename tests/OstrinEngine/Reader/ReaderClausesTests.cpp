#include "OstrinEngine/Reader/Reader.hpp"

#include "ClauseReaderFixture.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace ostrin::engine {
namespace {

using testing::clauseReader;
using testing::textOf;
using Act = ReadTask::Act;
using RoleKind = Reader::Clause::Role::Kind;
using Role = Reader::Clause::Role;

struct ClauseExpected {
  std::string text;
  Role role;
};

struct ClausesCase {
  std::string request;
  std::vector<ClauseExpected> clauses;
};

TEST(Clauses, PiecesAreJoinedUnlessTheyStartAClauseOfTheirOwn) {
  const std::vector<ClausesCase> cases{
      {"delete the PDFs and the screenshots", {{"delete the PDFs and the screenshots", Role::acting(Act::setAside)}}},
      {"move the PDFs to Desktop, then delete the rest",
       {{"move the PDFs to Desktop", Role::acting(Act::move)}, {"then delete the rest", Role::acting(Act::setAside)}}},
      {"move the photos, into Documents",
       {{"move the photos", Role::acting(Act::move)}, {"into Documents", Role::of(RoleKind::destination)}}},
      {"move the PDFs, the big ones", {{"move the PDFs, the big ones", Role::acting(Act::move)}}},
      {"move the screenshots to Desktop and the rest in the bin",
       {{"move the screenshots to Desktop", Role::acting(Act::move)},
        {"the rest in the bin", Role::acting(Act::setAside)}}},
      {"move the screenshots to Desktop and a copy of the notes",
       {{"move the screenshots to Desktop and a copy of the notes", Role::acting(Act::move)}}},
      {"move the screenshots to Desktop, a copy of the notes",
       {{"move the screenshots to Desktop", Role::acting(Act::move)},
        {"a copy of the notes", Role::acting(Act::copy)}}},
      {"move the invoices to Documents but keep the newest",
       {{"move the invoices to Documents", Role::acting(Act::move)}, {"keep the newest", Role::of(RoleKind::keep)}}},
      {"the invoices: delete them",
       {{"the invoices", Role::of(RoleKind::remark)}, {"delete them", Role::acting(Act::setAside)}}},
      {"", {}},
  };
  const auto reader = clauseReader();
  for (const auto& each : cases) {
    const auto clauses = reader.clauses(each.request);
    ASSERT_EQ(clauses.size(), each.clauses.size()) << each.request;
    for (std::size_t index = 0; index < clauses.size(); ++index) {
      EXPECT_EQ(clauses[index].text, each.clauses[index].text) << each.request;
      EXPECT_EQ(clauses[index].role, each.clauses[index].role) << each.request << " #" << index;
    }
  }
}

TEST(Clauses, AJoinedConjunctionStaysAmongTheWords) {
  const auto clauses = clauseReader().clauses("delete the PDFs and the screenshots");
  ASSERT_EQ(clauses.size(), 1U);
  EXPECT_EQ(textOf(clauses[0].words), "delete the PDFs and the screenshots");
  EXPECT_EQ(clauses[0].words[3], (Word{"and", "and", false, false}));
}

TEST(Clauses, AJoinedCommaMarksWhereTheFirstPieceEnded) {
  const auto clauses = clauseReader().clauses("move the PDFs, the big ones");
  ASSERT_EQ(clauses.size(), 1U);
  const auto& words = clauses[0].words;
  ASSERT_EQ(words.size(), 6U);
  for (std::size_t index = 0; index < words.size(); ++index) {
    EXPECT_EQ(words[index].endsPiece, index == 2) << words[index].text;
  }
}

TEST(StartsClause, AnActPhraseAfterAConjunctionMustCloseThePiece) {
  struct StartsCase {
    std::string text;
    bool afterConjunction;
    bool starts;
  };
  const std::vector<StartsCase> cases{
      {"", true, false},
      {"then", true, false},
      {"the big ones", false, false},
      {"keep the newest", true, true},
      {"how many are there", true, true},
      {"make a folder", true, true},
      {"grab the notes", true, true},
      {"the invoices stay", true, true},
      {"into Downloads", true, true},
      {"into the bottle", true, false},
      {"frobnicate the files", true, true},
      {"the rest in the bin", true, true},
      {"the rest in the bin please", true, true},
      {"a copy of the notes", true, false},
      {"a copy of the notes", false, true},
  };
  const auto reader = clauseReader();
  for (const auto& each : cases) {
    EXPECT_EQ(reader.startsClause(ReaderWords::textTokens(each.text), each.afterConjunction), each.starts) << each.text;
  }
}

TEST(UnknownActIndices, ThePositionsOfActsTheReaderDoesNotKnow) {
  EXPECT_TRUE(Reader::unknownActIndices({}).empty());
  std::vector<Reader::Clause> clauses(4);
  clauses[0].role = Role::acting(std::nullopt);
  clauses[1].role = Role::acting(Act::move);
  clauses[2].role = Role::of(RoleKind::remark);
  clauses[3].role = Role::acting(std::nullopt);
  EXPECT_EQ(Reader::unknownActIndices(clauses), (std::vector<std::size_t>{0, 3}));
}

TEST(IsCountWord, DeterminersWholeNumbersAndNumberWords) {
  const std::vector<std::pair<std::string, bool>> cases{
      {"the", true}, {"these", true},  {"3", true},      {"+12", true}, {"-1", true},   {"two", true},    {"few", true},
      {"an", true},  {"single", true}, {"dozen", false}, {"+", false},  {"1.5", false}, {"files", false}, {"", false},
  };
  for (const auto& [lower, counts] : cases) {
    EXPECT_EQ(Reader::isCountWord(Word{lower, lower, false, false}), counts) << lower;
  }
}

TEST(TrimStrayWords, DropsIdleWordsBeforeTheCountAndAfterTheVerb) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"the invoices are fine", "the invoices"},
      {"the invoices are", "the invoices"},
      {"banana the invoices", "the invoices"},
      {"frobnicate up the invoices", "the invoices"},
      {"report the invoices", "report the invoices"},
      {"the invoices are in Downloads", "the invoices are in Downloads"},
      {"is fine", "is fine"},
      {"", ""},
  };
  const auto reader = clauseReader();
  for (const auto& [text, kept] : cases) {
    EXPECT_EQ(textOf(reader.trimStrayWords(ReaderWords::textTokens(text))), kept) << text;
  }
}

TEST(PartRole, MadeOnlyFromItsExactText) {
  EXPECT_EQ(fromString<Reader::PartRole>("files"), Reader::PartRole::files);
  EXPECT_EQ(fromString<Reader::PartRole>("Files"), std::nullopt);
  EXPECT_EQ(fromString<Reader::PartRole>("nothing"), Reader::PartRole::nothing);
}

Reader::Clause remarkOf(const std::string& text) {
  return Reader::Clause{Role::of(RoleKind::remark), text, ReaderWords::textTokens(text), ReaderWords::textTokens(text), false};
}

struct PartCase {
  std::string text;
  Reader::PartRole part;
  std::optional<Role> role;
  std::string rest;
};

TEST(ClauseForPart, TheClauseReadAgainAsThePartThePersonNamed) {
  using Part = Reader::PartRole;
  const std::vector<PartCase> cases{
      {"the invoices are fine", Part::act, Role::acting(std::nullopt), "the invoices"},
      {"the PDFs", Part::files, Role::of(RoleKind::reference), "the PDFs"},
      {"the stuff in Downloads", Part::files, Role::of(RoleKind::reference), "the stuff in Downloads"},
      {"the stuff", Part::files, std::nullopt, ""},
      {"put them in Documents", Part::where, Role::of(RoleKind::destination), "put them in Documents"},
      {"the bottle", Part::where, std::nullopt, ""},
      {"the screenshots", Part::leave, Role::of(RoleKind::except), "the screenshots"},
      {"the stuff", Part::leave, std::nullopt, ""},
      {"the newest PDFs", Part::keep, Role::of(RoleKind::keep), "the newest PDFs"},
      {"the stuff", Part::keep, std::nullopt, ""},
      {"in Downloads", Part::place, Role::of(RoleKind::context), "in Downloads"},
      {"the PDFs", Part::place, std::nullopt, ""},
  };
  const auto reader = clauseReader();
  for (const auto& each : cases) {
    const auto clause = remarkOf(each.text);
    const auto answered = reader.clauseForPart(clause, each.part);
    ASSERT_EQ(answered.has_value(), each.role.has_value()) << each.text << " as " << toString(each.part);
    if (!answered) {
      continue;
    }
    EXPECT_EQ(answered->role, *each.role) << each.text;
    EXPECT_EQ(textOf(answered->rest), each.rest) << each.text;
    EXPECT_EQ(answered->text, clause.text);
    EXPECT_EQ(answered->words, clause.words);
    EXPECT_TRUE(answered->asked);
  }
}

TEST(ClauseForPart, EarlierAndNothingKeepTheClauseOwnRest) {
  auto clause = clauseReader().readClause(ReaderWords::textTokens("I need the invoices"), "I need the invoices");
  ASSERT_EQ(textOf(clause.rest), "the invoices");
  for (const auto part : {Reader::PartRole::earlier, Reader::PartRole::nothing}) {
    const auto answered = clauseReader().clauseForPart(clause, part);
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->role, Role::of(RoleKind::remark));
    EXPECT_EQ(answered->rest, clause.rest);
    EXPECT_TRUE(answered->asked);
  }
}

TEST(RemarkNamesFiles, OnlyARemarkThatPointsCommandsOrNarrows) {
  const auto reader = clauseReader();
  EXPECT_FALSE(reader.remarkNamesFiles(Role::of(RoleKind::keep), ReaderWords::textTokens("them")));
  EXPECT_TRUE(reader.remarkNamesFiles(Role::of(RoleKind::remark), ReaderWords::textTokens("those")));
  EXPECT_TRUE(reader.remarkNamesFiles(Role::of(RoleKind::remark), ReaderWords::textTokens("frobnicate the files")));
  EXPECT_TRUE(reader.remarkNamesFiles(Role::of(RoleKind::remark), ReaderWords::textTokens("the PDFs")));
  EXPECT_FALSE(reader.remarkNamesFiles(Role::of(RoleKind::remark), ReaderWords::textTokens("sounds good")));
  // A known file's name and a date narrow the files; a place alone does not.
  const std::vector<std::pair<std::string, bool>> remarks{
      {"the report", true},    {"from last week", true}, {"shred 3 files", true},
      {"in Downloads", false}, {"frobnicate", false},
  };
  for (const auto& [words, names] : remarks) {
    EXPECT_EQ(reader.remarkNamesFiles(Role::of(RoleKind::remark), ReaderWords::textTokens(words)), names) << words;
  }
}

TEST(RemarkAsksForFiles, RemarksThatStillNameFilesPlacesOrADestination) {
  const std::vector<std::pair<std::string, bool>> cases{
      {"thanks so much", false}, {"in Downloads", false},
      {"sounds good", false},    {"the PDFs", true},
      {"it is fine", true},      {"the stuff in Downloads", true},
      {"to Desktop", false},     {"sounds good, to Desktop", true},
  };
  const auto reader = clauseReader();
  for (const auto& [text, asks] : cases) {
    EXPECT_EQ(reader.remarkAsksForFiles(0, {remarkOf(text)}), asks) << text;
  }
  EXPECT_FALSE(reader.remarkAsksForFiles(0, {}));
  EXPECT_FALSE(reader.remarkAsksForFiles(1, {remarkOf("the PDFs")}));
  auto acting = remarkOf("the PDFs");
  acting.role = Role::acting(std::nullopt);
  EXPECT_FALSE(reader.remarkAsksForFiles(0, {acting}));
}

TEST(ItemRemarkIndices, TheRemarksThatAskSomethingOfFilesInOrder) {
  const auto reader = clauseReader();
  auto acting = remarkOf("the PDFs");
  acting.role = Role::acting(ReadTask::Act::move);
  const std::vector<Reader::Clause> clauses{remarkOf("the PDFs"), acting, remarkOf("thanks"), remarkOf("them"),
                                            remarkOf("those invoices")};
  // "them" alone is only a filler word: nothing is left to ask about.
  EXPECT_EQ(reader.itemRemarkIndices(clauses), (std::vector<std::size_t>{0, 4}));
  EXPECT_TRUE(reader.itemRemarkIndices({}).empty());
}

}  // namespace
}  // namespace ostrin::engine
