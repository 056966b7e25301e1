#include "OstrinAgentUI/Runs/RunWords.hpp"
#include "OstrinSpec/Runs/ApprovalRequest.hpp"
#include "OstrinSpec/Runs/Chip.hpp"
#include "OstrinSpec/Runs/DecisionRecord.hpp"
#include "RunFixtures.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostrin {
namespace {

using namespace fixtures;

struct WordsCase {
  std::string given;
  std::string expected;
};

DecisionRecord decisionOf(std::string question, std::string answer) {
  DecisionRecord decision;
  decision.question = std::move(question);
  decision.answer = std::move(answer);
  return decision;
}

}  // namespace

TEST(RunWords, DurationsAndPercentages) {
  EXPECT_EQ(UnderstoodWords::duration(999), "999 ms");
  EXPECT_EQ(UnderstoodWords::duration(1000), "1.0 s");
  EXPECT_EQ(UnderstoodWords::duration(12345), "12.3 s");
  EXPECT_EQ(UnderstoodWords::percent(0.87), "87%");
  EXPECT_EQ(UnderstoodWords::chips({{"Works in", "Downloads"}, {"Files", "PDFs"}}), (std::vector<Chip>{{"Files", "PDFs"}}));
}

TEST(RunWords, QuestionNoteSaysUndoOnlyWhenTheRequestAllowsIt) {
  struct NoteCase {
    std::vector<Change> changes;
    bool undoable;
    std::string expected;
  };
  const auto trash = [](std::string path, std::optional<std::uint64_t> bytes = std::nullopt) {
    return fileChange(Change::Kind::trashed, std::move(path), "Trash it", bytes);
  };
  const std::vector<NoteCase> cases{
      {{trash("/h/a.pdf", 2000)}, true, "It goes to the Trash. You can undo this."},
      // Trashing that the engine says cannot be put back is not called undoable.
      {{trash("/h/a.pdf")}, false, "It goes to the Trash. This cannot be undone."},
      {{trash("/h/a.pdf", 1500000), trash("/h/b.pdf", 600000)},
       true,
       "2.1 MB in all. They go to the Trash. You can undo this."},
      {{trash("/h/a.pdf"), fileChange(Change::Kind::moved, "/h/b")},
       true,
       "The item you delete goes to the Trash. You can undo all of it."},
      {{trash("/h/a"), trash("/h/b"), fileChange(Change::Kind::deleted, "/h/c")},
       false,
       "The 2 items you delete go to the Trash. Some of it cannot be undone."},
      {{fileChange(Change::Kind::moved, "/h/a")}, true, "You can undo this."},
      {{fileChange(Change::Kind::deleted, "/h/a")}, false, "This cannot be undone."},
      {{}, false, "This cannot be undone."},
  };
  for (const auto& noted : cases) {
    const auto request = approvalAbout(0, noted.changes, noted.undoable);
    EXPECT_EQ(QuestionWords::note(request), noted.expected);
  }

  auto own = approvalAbout(0, {trash("/h/a")});
  own.note = "Its own words.";
  EXPECT_EQ(QuestionWords::note(own), "Its own words.");
  auto outbound = approvalAbout(0, {fileChange(Change::Kind::sent, "mail:message:1")});
  outbound.outbound.emplace_back();
  EXPECT_TRUE(QuestionWords::isOutboundOnly(outbound));
  EXPECT_EQ(QuestionWords::note(outbound), "");
  EXPECT_EQ(QuestionWords::symbol(outbound), "network");
  auto carrying = approvalAbout(0, {fileChange(Change::Kind::created, "/h/a")});
  carrying.payload = "Dear team";
  EXPECT_EQ(QuestionWords::symbol(carrying), "paperplane");
  EXPECT_FALSE(QuestionWords::symbol(approvalAbout(0)));
}

TEST(RunWords, ProgressiveWords) {
  const std::vector<WordsCase> cases{
      {"Find files in Downloads.", "Finding files in Downloads…"},
      {"Checking, then cleaning", "Checking, then cleaning…"},
      {"MOVE the files", "Moving the files…"},
      {"  . . ", "Working…"},
      {"Read, then sum", "Reading, then sum…"},
      {"Summarise", "Summarising…"},
  };
  for (const auto& words : cases) EXPECT_EQ(StepWords::progressive(words.given), words.expected) << words.given;
}

TEST(RunWords, GroupTitles) {
  EXPECT_EQ(StepWords::groupTitle("read_file", 3, "Read a file."), "Read 3 files");
  EXPECT_EQ(StepWords::groupTitle("web_search", 1, ""), "Search the web 1 time");
  EXPECT_EQ(StepWords::groupTitle("tag_file", 12, " Tag the file. "), "Tag the file, 12 times");
}

TEST(RunWords, DecisionTitlesAnswersAndDetail) {
  EXPECT_EQ(DecisionWords::title("intent"), "What you asked for");
  EXPECT_EQ(DecisionWords::title("file_kind"), "File kind");
  const std::vector<std::pair<DecisionRecord, std::string>> answers{
      {decisionOf("file_act", "set_aside"), "Move them to the Trash"},
      {decisionOf("file_act", "yes"), "Yes"},
      {decisionOf("web_source", "facts"), "Wikipedia"},
      {decisionOf("file_fill", "nothing"), "They stay where they are"},
      {decisionOf("intent", "organize_files"), "Change files"},
      {decisionOf("approval", "ask first"), "Yes"},
      {decisionOf("intent", "tidy_desk"), "Tidy desk"},
  };
  for (const auto& [decision, expected] : answers) EXPECT_EQ(DecisionWords::answer(decision), expected);

  auto decision = decisionOf("intent", "chat");
  decision.source = DecisionRecord::Source::model;
  decision.confidence = 0.9;
  decision.milliseconds = 1500;
  EXPECT_EQ(DecisionWords::detail(decision), "The on-device model · 90% sure · 1.5 s");
}

}  // namespace ostrin
