#include "OstrinEngine/Reader/Reader.hpp"

#include "ClauseReaderFixture.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

using Act = ReadTask::Act;
using Kind = FileSelection::Kind;
using Pick = FileSelection::Pick;

Reader::Clause question(std::string_view text) {
  const auto words = ReaderWords::textTokens(text);
  return {Reader::Clause::Role::of(Reader::Clause::Role::Kind::question), std::string(text), words, words};
}

TEST(FilesQuestions, EachOpenerGivesItsQuestion) {
  const auto reader = testing::clauseReader();
  const auto count = reader.readFilesQuestion(question("how many screenshots are there"), std::nullopt);
  ASSERT_TRUE(count && count->question);
  EXPECT_TRUE(count->question->is<FilesQuestion::Count>());
  EXPECT_EQ(count->items->selection.kinds, std::vector<Kind>{Kind::screenshot});

  const auto largest = reader.readFilesQuestion(question("which is the largest video"), std::nullopt);
  ASSERT_TRUE(largest && largest->question);
  EXPECT_TRUE(largest->question->is<FilesQuestion::Largest>());
  EXPECT_EQ(largest->items->selection.pick, (Pick{Pick::All{}}));

  const auto biggest = reader.readFilesQuestion(question("show the biggest files"), std::nullopt);
  ASSERT_TRUE(biggest && biggest->question);
  EXPECT_TRUE(biggest->question->is<FilesQuestion::List>());

  const auto mention = reader.readFilesQuestion(question("which files mention the budget"), std::nullopt);
  ASSERT_TRUE(mention);
  EXPECT_EQ(mention->act, Act::find);
  EXPECT_FALSE(mention->question);
}

TEST(FilesQuestions, BackReferencesNeedHeldItems) {
  const auto reader = testing::clauseReader();
  const auto held = reader.readItemWords(ReaderWords::textTokens("the invoices"), {});
  EXPECT_FALSE(reader.readFilesQuestion(question("how many of them are there"), std::nullopt));
  EXPECT_EQ(reader.readFilesQuestion(question("how many of them are there"), held)->items, held);
  EXPECT_FALSE(reader.readFilesQuestion(question("list them"), held));
  EXPECT_FALSE(reader.readFilesQuestion(question("what is in notes.txt"), std::nullopt));
  const auto content = reader.readFilesQuestion(question("what is in notes.txt"), held);
  ASSERT_TRUE(content && content->question);
  EXPECT_EQ(content->question->as<FilesQuestion::Content>().text, "what is in notes.txt");
}

TEST(FilesQuestions, OnlyAMoveOrCopyWithoutDestinationNeedsOne) {
  ReadTask task;
  for (const auto act : {Act::move, Act::copy}) {
    task.act = act;
    task.destination.reset();
    EXPECT_TRUE(task.needsDestination());
    task.destination = Destination{Destination::Previous{}};
    EXPECT_FALSE(task.needsDestination());
  }
  task.act = Act::setAside;
  task.destination.reset();
  EXPECT_FALSE(task.needsDestination());
}

}  // namespace
}  // namespace ostrin::engine
