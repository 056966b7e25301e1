#include "OstrinAgentUI/Runs/RunSummary.hpp"
#include "RunFixtures.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostrin {
namespace {

using namespace fixtures;
constexpr std::string_view summaryApp = "Ostrin Kivo";

RunState endedWith(Receipt receipt) {
  RunState run(UUID::random(), "tidy", runFixtureStart());
  run.receipt = std::move(receipt);
  return run;
}

std::vector<Change> trashedFiles(int count) {
  std::vector<Change> changes;
  for (int i = 0; i < count; ++i) changes.push_back(fileChange(Change::Kind::trashed, "/h/" + std::to_string(i)));
  return changes;
}

}  // namespace

TEST(RunSummaries, WorkingAndEndedWithoutReceipt) {
  RunState run(UUID::random(), "tidy", runFixtureStart());
  LedgerEntry entry;
  run.egress = {entry};
  const RunSummary working(run, summaryApp);
  EXPECT_EQ(working.title, "Working");
  EXPECT_EQ(working.outcome, DoneView::Outcome::done);
  EXPECT_EQ(working.detail, "1 request left this Mac");
  EXPECT_FALSE(working.undoTitle);
  run.endedWithoutReceipt = true;
  const RunSummary stopped(run, summaryApp);
  EXPECT_EQ(stopped.title, "Ostrin Kivo stopped without finishing");
  EXPECT_EQ(stopped.outcome, DoneView::Outcome::failed);
}

TEST(RunSummaries, CompletedRunsAreTitledByTheirChanges) {
  auto four = trashedFiles(4);
  const RunSummary onlyTrash(endedWith(receiptOf(Outcome::completed, four, true)), summaryApp);
  EXPECT_EQ(onlyTrash.title, "4 items moved to the Trash");
  EXPECT_EQ(onlyTrash.detail, "Nothing left this Mac");
  EXPECT_EQ(onlyTrash.undoTitle, "Undo");

  four.push_back(fileChange(Change::Kind::created, "/h/Folder", "Made the folder Folder"));
  auto withChecks = endedWith(receiptOf(Outcome::completed, four, true));
  withChecks.checks = {{"All there", true}};
  const RunSummary mixed(withChecks, summaryApp);
  EXPECT_EQ(mixed.title, "5 changes made");
  EXPECT_EQ(mixed.detail, "Checked on this Mac · Deleted items are in the Trash · Nothing left this Mac");

  EXPECT_EQ(RunSummary(endedWith(receiptOf(Outcome::completed)), summaryApp).title, "Done");
}

TEST(RunSummaries, ChangeSentences) {
  const std::string fortyEight(48, 'a');
  EXPECT_EQ(RunSummary::changesLine({fileChange(Change::Kind::created, "/h/a", fortyEight + ". ")}), fortyEight);
  EXPECT_EQ(RunSummary::changesLine({fileChange(Change::Kind::created, "/h/a", fortyEight + "b")}),
            "1 item created");
  EXPECT_EQ(RunSummary::changesLine({fileChange(Change::Kind::deleted, "/h/a", "x", 1500000000),
                                     fileChange(Change::Kind::deleted, "/h/b", "y", 600000000)}),
            "2.1 GB freed");
  EXPECT_EQ(RunSummary::changesLine({fileChange(Change::Kind::deleted, "/h/a", "x", 10),
                                     fileChange(Change::Kind::deleted, "/h/b", "y"),
                                     fileChange(Change::Kind::deleted, "/h/c", "z", 10)}),
            "3 items deleted for good");

  auto balance = fileChange(Change::Kind::setting, "system:balance", "Lowered the priority");
  balance.item = ItemReference{"system", "balance", "12,,40"};
  EXPECT_EQ(RunSummary::changesLine({balance, fileChange(Change::Kind::quit, "app:a")}),
            "2 background tasks given a lower priority, 1 app quit");

  auto event = fileChange(Change::Kind::created, "calendar:event:1", std::string(60, 'e'));
  event.item = ItemReference{"calendar", "event", "1"};
  auto other = event;
  other.id = UUID::random();
  EXPECT_EQ(RunSummary::changesLine({event, other}), "2 events added");
  EXPECT_FALSE(RunSummary::changesLine({}));
}

TEST(RunSummaries, OutcomesChooseTitleDetailAndLook) {
  struct OutcomeCase {
    Outcome outcome;
    bool changed;
    std::string title;
    std::string detail;
    DoneView::Outcome look;
  };
  const std::vector<OutcomeCase> cases{
      {Outcome::answered, false, "Answered", "Nothing left this Mac", DoneView::Outcome::done},
      {Outcome::declined, false, "Nothing was changed", "You said no · Nothing left this Mac", DoneView::Outcome::done},
      {Outcome::declined, true, "Stopped when you said no", "You said no · Moved it · Nothing left this Mac",
       DoneView::Outcome::partial},
      {Outcome::unable, false, "Nothing was changed", "Ostrin Kivo could not do this · Nothing left this Mac",
       DoneView::Outcome::partial},
      {Outcome::failed, true, "That did not work", "Before that: Moved it · Nothing left this Mac",
       DoneView::Outcome::failed},
      {Outcome::cancelled, false, "Stopped. Nothing was changed", "Nothing left this Mac", DoneView::Outcome::partial},
      {Outcome::asked, false, "One question first", "Nothing changes until you answer", DoneView::Outcome::question},
  };
  for (const auto& ending : cases) {
    std::vector<Change> changes;
    if (ending.changed) changes.push_back(fileChange(Change::Kind::moved, "/h/a", "Moved it."));
    const RunSummary summary(endedWith(receiptOf(ending.outcome, changes)), summaryApp);
    EXPECT_EQ(summary.title, ending.title);
    EXPECT_EQ(summary.detail, ending.detail);
    EXPECT_EQ(summary.outcome, ending.look);
  }
}

TEST(RunSummaries, PutBackStatesSetTheUndoButton) {
  const auto changes = trashedFiles(3);
  auto run = endedWith(receiptOf(Outcome::completed, changes, true));
  run.undo.value = Undo::Restored{changes};
  const RunSummary undone(run, summaryApp);
  EXPECT_EQ(undone.title, "Undone");
  EXPECT_EQ(undone.detail, "Put back 3 items · Nothing left this Mac");
  EXPECT_FALSE(undone.undoTitle);

  run.undo.value = Undo::Failed{"It failed."};
  const RunSummary retry(run, summaryApp);
  EXPECT_EQ(retry.title, "3 items moved to the Trash");
  EXPECT_EQ(retry.undoTitle, "Try again");

  run.undo.value = Undo::PartlyRestored{{changes[0]}, "Partly."};
  const RunSummary partly(run, summaryApp);
  EXPECT_EQ(partly.title, "Put back 1 item");
  EXPECT_EQ(partly.outcome, DoneView::Outcome::partial);
  EXPECT_EQ(RunSummary::undoLine(run.undo), "Partly.");

  auto some = endedWith(receiptOf(Outcome::completed, changes, false));
  some.receipt->restorable = {changes[0].id, changes[1].id};
  EXPECT_EQ(RunSummary(some, summaryApp).undoTitle, "Put back 2 items");
  EXPECT_EQ(RunSummary::undoLine(Undo{Undo::Working{}}), "Putting it back");
  EXPECT_FALSE(RunSummary::undoLine(Undo{}));
}

}  // namespace ostrin
