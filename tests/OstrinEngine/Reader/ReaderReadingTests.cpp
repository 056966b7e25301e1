#include "OstrinEngine/Reader/ReaderSetUp.hpp"

#include "ClauseReaderFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace ostrin::engine {
namespace {

using testing::clauseReader;

TEST(ReadsAsCommand, AnUnknownVerbThenADeterminerOrACount) {
  const std::vector<std::pair<std::string, bool>> cases{
      {"move the files", true},
      {"move 3 photos", true},
      {"move +12 photos", true},
      {"move two photos", true},
      {"move them", true},
      {"move out the old ones", true},
      {"move files", false},
      {"move up", false},
      {"move", false},
      {"the files", false},
      {"move 99999999999999999999 photos", false},
      {"move few photos", true},
  };
  const auto reader = clauseReader();
  for (const auto& [text, command] : cases) {
    EXPECT_EQ(readsAsCommand(reader, ReaderWords::textTokens(text)), command) << text;
  }
}

std::vector<std::string> clauseTexts(const RequestClauses& read) {
  std::vector<std::string> texts;
  for (const auto& clause : read.clauses) {
    texts.push_back(clause.text);
  }
  return texts;
}

TEST(ReadRequestClauses, AChattyLeadInBeforeSoIsDropped) {
  const auto reader = clauseReader();
  const auto tidy = readRequestClauses(reader, "My Desktop is a mess, so could you tidy it");
  ASSERT_TRUE(tidy);
  ASSERT_EQ(tidy->clauses.size(), 1U);
  EXPECT_EQ(tidy->clauses[0].role, Reader::Clause::Role::acting(ReadTask::Act::move));
  EXPECT_EQ(testing::textOf(tidy->clauses[0].words), "tidy it");

  const auto rename = readRequestClauses(reader, "ok, so please rename them");
  ASSERT_TRUE(rename);
  ASSERT_EQ(rename->clauses.size(), 1U);
  EXPECT_EQ(rename->clauses[0].role, Reader::Clause::Role::acting(ReadTask::Act::rename));
}

TEST(ReadRequestClauses, ALeadInIsKeptWhenSoAsksNothingOrASentenceEndsBeforeIt) {
  const auto reader = clauseReader();
  const auto better = readRequestClauses(reader, "Tidy my Desktop, so it looks better");
  ASSERT_TRUE(better);
  ASSERT_EQ(better->clauses.size(), 1U);
  EXPECT_EQ(better->clauses[0].text, "Tidy my Desktop, so it looks better");

  // The full stop ends the lead-in's search, so "Ok" stays as a remark of its own.
  const auto stopped = readRequestClauses(reader, "Delete the PDFs. Ok, so please rename them");
  ASSERT_TRUE(stopped);
  const auto texts = clauseTexts(*stopped);
  ASSERT_EQ(texts.size(), 3U);
  EXPECT_EQ(texts[0], "Delete the PDFs");
  EXPECT_EQ(texts[1], "Ok");
  EXPECT_EQ(stopped->clauses[1].role, Reader::Clause::Role::of(Reader::Clause::Role::Kind::remark));
}

TEST(ReadRequestClauses, SentencesAreReadInOrderIntoOneList) {
  const auto read = readRequestClauses(clauseReader(), "Move the PDFs to Desktop. Then delete the screenshots!");
  ASSERT_TRUE(read);
  EXPECT_EQ(clauseTexts(*read), (std::vector<std::string>{"Move the PDFs to Desktop", "Then delete the screenshots"}));
  EXPECT_FALSE(read->quoted);
}

TEST(ReadRequestClauses, NoneWhenNoClauseAsksForAnything) {
  const auto reader = clauseReader();
  for (const std::string request :
       {"", "thanks", "keep the PDFs", "into Documents. According to the notes", "tidy up my Desktop"}) {
    EXPECT_FALSE(readRequestClauses(reader, request)) << request;
  }
  for (const std::string request : {"how many PDFs are there", "check the invoices", "the report.pdf"}) {
    EXPECT_TRUE(readRequestClauses(reader, request)) << request;
  }
}

TEST(ReadRequestClauses, TheQuotedTextComesBackApart) {
  const auto read = readRequestClauses(clauseReader(), "write a note that says buy milk");
  ASSERT_TRUE(read);
  ASSERT_FALSE(read->clauses.empty());
  EXPECT_EQ(read->clauses[0].role, Reader::Clause::Role::acting(ReadTask::Act::write));
  EXPECT_EQ(read->quoted, "buy milk");
  for (const auto& clause : read->clauses) {
    EXPECT_EQ(clause.text.find("milk"), std::string::npos);
  }
}

}  // namespace
}  // namespace ostrin::engine
