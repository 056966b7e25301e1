#include "OstrinEngine/Reader/Reader.hpp"

#include "ClauseReaderFixture.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

using Act = ReadTask::Act;
using Pick = FileSelection::Pick;

ReadTask taskWith(Act act, const ItemWords& items) {
  ReadTask task;
  task.act = act;
  task.items = items;
  return task;
}

TEST(BackReferences, EarlierItemsSkipFoldersAndWhatWasMovedAway) {
  const auto reader = testing::clauseReader();
  const auto a = reader.readItemWords(ReaderWords::textTokens("the PDFs"), {});
  const auto b = reader.readItemWords(ReaderWords::textTokens("the photos"), {});
  const std::vector<ReadTask> tasks{taskWith(Act::move, a), taskWith(Act::makeFolder, b)};
  EXPECT_FALSE(Reader::earlierItems(Act::copy, tasks));
  EXPECT_EQ(Reader::earlierItems(Act::summarize, tasks), a);
}

TEST(BackReferences, APointerTakesHeldItemsEverythingOrAsks) {
  const auto reader = testing::clauseReader();
  const auto held = reader.readItemWords(ReaderWords::textTokens("the invoices"), {});
  const Reader::Decisions none;
  std::optional<Reader::Open> open;
  bool used = false;

  auto them = reader.readItemWords(ReaderWords::textTokens("them"), {});
  them.count = 3;
  const auto three = reader.resolveBackReference(them, 0, Act::move, held, used, {}, none, open);
  ASSERT_TRUE(three);
  EXPECT_TRUE(used);
  EXPECT_EQ(three->count, 3);
  EXPECT_EQ(three->selection, held.selection);

  const auto itAll = reader.readItemWords(ReaderWords::textTokens("it all"), {});
  used = false;
  const auto everything = reader.resolveBackReference(itAll, 0, Act::move, std::nullopt, used, {}, none, open);
  ASSERT_TRUE(everything);
  EXPECT_TRUE(everything->selection.withFolders);
  EXPECT_FALSE(everything->refersBack);
  EXPECT_FALSE(used);

  const std::vector<ReadTask> earlier{taskWith(Act::copy, held)};
  EXPECT_FALSE(reader.resolveBackReference(itAll, 2, Act::move, std::nullopt, used, earlier, none, open));
  ASSERT_TRUE(open && open->as<Reader::Open::PointerTo>());
  EXPECT_EQ(open->as<Reader::Open::PointerTo>()->clause, 2U);
  Reader::Decisions answered;
  answered.pointers[2] = Reader::Pointer::earlier;
  EXPECT_EQ(reader.resolveBackReference(itAll, 2, Act::move, std::nullopt, used, earlier, answered, open), held);
  answered.pointers[2] = Reader::Pointer::others;
  EXPECT_FALSE(reader.resolveBackReference(itAll, 2, Act::move, std::nullopt, used, earlier, answered, open));
}

TEST(EarlierVersions, SplitOnlyWhereVersionWordsFollow) {
  const auto reader = testing::clauseReader();
  const auto split = reader.splitEarlierVersion(ReaderWords::textTokens("budget.xlsx with the previous version"));
  ASSERT_TRUE(split);
  EXPECT_EQ(testing::textOf(split->items), "budget.xlsx");
  EXPECT_EQ(testing::textOf(split->version), "previous version");
  EXPECT_EQ(
      testing::textOf(reader.splitEarlierVersion(ReaderWords::textTokens("report.docx and the one before"))->version),
      "one before");
  EXPECT_FALSE(reader.splitEarlierVersion(ReaderWords::textTokens("the notes with Alice")));
}

TEST(EarlierVersions, TheAnswerDecidesWhetherTheVersionBeforeIsTaken) {
  const auto reader = testing::clauseReader();
  const auto phrase = ReaderWords::textTokens("notes.txt and the prior one");
  std::optional<Reader::Open> open;
  Reader::Decisions decisions;
  const auto unanswered = reader.readEarlierVersion(phrase, 1, decisions, open);
  EXPECT_TRUE(unanswered.stop);
  EXPECT_EQ(open, (Reader::Open{Reader::Open::PointerTo{1, "prior one"}}));

  decisions.pointers[1] = Reader::Pointer::before;
  const auto before = reader.readEarlierVersion(phrase, 1, decisions, open);
  ASSERT_TRUE(before.items);
  EXPECT_FALSE(before.stop);
  EXPECT_EQ(before.items->selection.pick, (Pick{Pick::Newest{2}}));
  EXPECT_EQ(before.items->selection.exactNames, std::vector<std::string>{"notes.txt"});
  EXPECT_EQ(before.items->phrase, "notes.txt and the prior one");

  decisions.pointers[1] = Reader::Pointer::earlier;
  const auto earlier = reader.readEarlierVersion(phrase, 1, decisions, open);
  EXPECT_FALSE(earlier.items);
  EXPECT_TRUE(earlier.stop);
}

TEST(EarlierVersions, ComparedItemsTakeTheTwoNewestOnlyWithPreviousAndLatest) {
  const auto reader = testing::clauseReader();
  EXPECT_EQ(reader.readCompareItems(ReaderWords::textTokens("compare the previous plan to the latest")).selection.pick,
            (Pick{Pick::Newest{2}}));
  // Without "previous" the words are one phrase, whose own "latest" picks one.
  EXPECT_EQ(reader.readCompareItems(ReaderWords::textTokens("compare the plan to the latest")).selection.pick,
            (Pick{Pick::Newest{1}}));
  EXPECT_EQ(testing::textOf(Reader::afterComparePhrase(ReaderWords::textTokens("what changed in the plan"))),
            "in the plan");
}

}  // namespace
}  // namespace ostrin::engine
