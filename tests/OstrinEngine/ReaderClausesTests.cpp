#include "OstrinEngine/Reader.hpp"

#include "ClauseReaderFixture.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace ostrin::engine {
namespace {

using testing::clauseReader;
using testing::textOf;
using testing::wordsOf;
using Act = ReadTask::Act;
using Kind = Reader::Clause::Role::Kind;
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
       {{"move the photos", Role::acting(Act::move)}, {"into Documents", Role::of(Kind::destination)}}},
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
       {{"move the invoices to Documents", Role::acting(Act::move)}, {"keep the newest", Role::of(Kind::keep)}}},
      {"the invoices: delete them",
       {{"the invoices", Role::of(Kind::remark)}, {"delete them", Role::acting(Act::setAside)}}},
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
    EXPECT_EQ(reader.startsClause(wordsOf(each.text), each.afterConjunction), each.starts) << each.text;
  }
}

TEST(UnknownActIndices, ThePositionsOfActsTheReaderDoesNotKnow) {
  EXPECT_TRUE(Reader::unknownActIndices({}).empty());
  std::vector<Reader::Clause> clauses(4);
  clauses[0].role = Role::acting(std::nullopt);
  clauses[1].role = Role::acting(Act::move);
  clauses[2].role = Role::of(Kind::remark);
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
    EXPECT_EQ(textOf(reader.trimStrayWords(wordsOf(text))), kept) << text;
  }
}

}  // namespace
}  // namespace ostrin::engine
