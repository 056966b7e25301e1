#include "FakeTools.hpp"
#include "MadeChanges.hpp"
#include "OstrinEngine/TaskRun/ChangesSummary.hpp"
#include "OstrinEngine/TaskRun/FinalMessage.hpp"
#include "OstrinEngine/TaskRun/TaskReport.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

using namespace fakes;

using K = Change::Kind;

using changes::change;

Change folderChange(std::string path) {
  Change made = change(K::created, std::move(path));
  made.isFolder = true;
  return made;
}

TEST(ChangesSummary, GroupsLikeChangesAndTellsTheRestAfter) {
  const std::string home = "/Users/ana";
  struct Case {
    const char* what;
    std::vector<Change> changes;
    const char* summary;
  };
  const Case cases[] = {
      {"moves into two folders",
       {change(K::moved, home + "/Documents/Reports/a.txt", home + "/Desktop/a.txt"),
        change(K::moved, home + "/Desktop/d.txt", home + "/Downloads/d.txt"),
        change(K::moved, home + "/Documents/Reports/b.txt", home + "/Desktop/b.txt"),
        change(K::moved, home + "/Documents/Reports/c.txt")},
       "Moved a.txt, b.txt and c.txt to Documents/Reports. Moved d.txt to Desktop."},
      {"trashed and deleted together",
       {change(K::trashed, "/x/a"), change(K::deleted, "/x/b"), change(K::trashed, "/x/c"),
        change(K::trashed, "/x/d"), change(K::deleted, "/x/e")},
       "Deleted a, b and 3 more."},
      {"folders in one parent", {folderChange(home + "/Desktop/X"), folderChange(home + "/Desktop/Y")},
       "Made the folders X and Y in Desktop."},
      {"one folder", {folderChange(home + "/Desktop/X")}, "Made the folder X in Desktop."},
      {"folders in two parents", {folderChange(home + "/Desktop/X"), folderChange("/tmp/Y")},
       "Made the folders Desktop/X and /tmp/Y."},
      {"a rename first, told last",
       {change(K::renamed, home + "/new.txt", home + "/old.txt"), change(K::copied, home + "/B/a", home + "/a")},
       "Copied a to B. Renamed old.txt to new.txt."},
      {"another kind keeps its full stop",
       {change(K::modified, home + "/a", {}, "Changed a."), change(K::opened, home + "/b", {}, "Opened b")},
       "Changed a. Opened b."},
  };
  for (const auto& c : cases) EXPECT_EQ(changesSummary(c.changes, home), c.summary) << c.what;
}

TEST(ChangesSummary, TellsOnlyPlainFileChanges) {
  Change event = change(K::moved, "calendar:event:1");
  event.item = ItemReference{"calendar", "event", "1"};
  EXPECT_TRUE(onlyPlainFileChanges({}));
  EXPECT_TRUE(onlyPlainFileChanges({folderChange("/a"), change(K::moved, "/b"), change(K::deleted, "/c")}));
  EXPECT_FALSE(onlyPlainFileChanges({change(K::created, "/a.txt")}));
  EXPECT_FALSE(onlyPlainFileChanges({event}));
  EXPECT_FALSE(onlyPlainFileChanges({change(K::opened, "/a")}));
}

TEST(FinalMessage, TheRequestTellsWhatWasDoneTheListingAndTheResult) {
  const std::vector<StepRecord> records{
      {"find_files(query=tax)", StepRecord::State::done, "Found 2 files", std::nullopt, Provenance::personal, true,
       true}};
  const Listing files{"Files right now", "~/a.txt", 1, {}, false};
  const ModelRequest asked =
      finalMessageRequest(Budget{}, "find tax", records, files, "Done.", Writing::Spelling::british);
  EXPECT_EQ(asked.prompt,
            "Request: find tax\n\nWhat was done:\n1. find_files(query=tax) -> done and inspected: in place. Found 2 "
            "files\n\nFiles right now:\n~/a.txt\n\nResult: Done.\n\nWrite the message. If the request is a question, "
            "answer it from the facts above. If nothing was done because the request names something that does not "
            "exist, say that.");
  EXPECT_TRUE(asked.instructions.ends_with("tools, steps or yourself. Write in British English, with British spelling."));
  EXPECT_EQ(asked.purpose, "compose");
  EXPECT_FALSE(asked.schema);
  EXPECT_EQ(asked.options, (ModelOptions{true, std::nullopt, 300}));
  const ModelRequest calendar =
      finalMessageRequest(Budget{}, "lunch", {}, Listing{}, "Done.", Writing::Spelling::american);
  EXPECT_NE(calendar.prompt.find("(nothing yet)\n\nResult: Done."), std::string::npos);
  EXPECT_TRUE(calendar.instructions.ends_with(" Write in American English, with American spelling."));
}

TEST(FinalMessage, TheFallbackStatesTheResultWithTheChangesOrTheLastStepDone) {
  std::vector<Change> five;
  for (const char* name : {"a", "b", "c", "d", "e"}) five.push_back(change(K::moved, "/x", {}, std::string("Moved ") + name));
  const std::vector<StepRecord> records{
      {"a()", StepRecord::State::done, "Read a", std::nullopt, Provenance::personal, std::nullopt, true},
      {"b()", StepRecord::State::done, "Read b", std::nullopt, Provenance::personal, std::nullopt, true},
      {"c()", StepRecord::State::failed, "c failed", std::nullopt, Provenance::personal, std::nullopt, false}};
  EXPECT_EQ(finalMessageFallback(std::nullopt, "Done.", five, records),
            "Done. Moved a. Moved b. Moved c, and 2 more.");
  EXPECT_EQ(finalMessageFallback(std::nullopt, "Done.", {}, records), "Done. Read b");
  EXPECT_EQ(finalMessageFallback(std::nullopt, "Done.", {}, {}), "Done.");
  EXPECT_EQ(finalMessageFallback("the time limit", "Done.", {}, {}),
            "Stopped at the time limit before this message was finished. Done.");
}

TEST(ReportChoice, ExactlyOneRowApplies) {
  const PendingFailure notFound{"No such file.", ToolFailure::Kind::notFound, RiskTier::read, "find_files"};
  const PendingFailure unavailable{"No Maps here.", ToolFailure::Kind::unavailable, RiskTier::read, "find_places"};
  const PendingFailure page{"The page timed out.", ToolFailure::Kind::transient, RiskTier::read, "read_page"};
  const PendingFailure none{"It broke.", std::nullopt, RiskTier::destructive, "trash_items"};
  const std::string notDone = "Not done, and nothing was changed. The reason: ";
  struct Case {
    const char* what;
    ReportFacts facts;
    ReportChoice choice;
  };
  const Case cases[] = {
      {"a failed check wins", {"a.txt should exist and does not", none, true},
       {Outcome::partial, "Something is not as it should be: a.txt should exist and does not."}},
      {"a failure after changes", {std::nullopt, none, true}, {Outcome::partial, "Only partly done. What stopped it: It broke."}},
      {"not found, whatever worked before", {.failure = notFound, .successes = 3}, {Outcome::unable, notDone + "No such file."}},
      {"unavailable with nothing done", {.failure = unavailable}, {Outcome::unable, notDone + "No Maps here."}},
      {"unavailable after a success", {.failure = unavailable, .successes = 1},
       {Outcome::partial, "Nothing was changed. Some steps worked and one did not: No Maps here."}},
      {"unavailable on an acting intent", {.failure = unavailable, .successes = 1, .acting = true},
       {Outcome::unable, notDone + "No Maps here."}},
      {"another failure with nothing done", {.failure = none}, {Outcome::failed, notDone + "It broke."}},
      {"a page that did not load after a look-up",
       {.failure = page, .successes = 1, .domain = "web", .foundByLookUp = true},
       {Outcome::answered,
        "Answer with what the lookups found that the request asks for, by name. The full page did not load (The page "
        "timed out.), so say in a few words at the end that this is from the article's opening; never say that nothing "
        "was done."}},
      {"the same on an acting intent", {.failure = page, .successes = 1, .acting = true, .domain = "web", .foundByLookUp = true},
       {Outcome::failed, notDone + "The page timed out."}},
      {"a page that did not load, nothing found", {.failure = page, .successes = 1, .domain = "web"},
       {Outcome::partial, "Nothing was changed. Some steps worked and one did not: The page timed out."}},
      {"changes left unchecked", {.changed = true, .hasUncheckedChanges = true},
       {Outcome::completed, "Done. Every step ran without error."}},
      {"changes all inspected", {.changed = true}, {Outcome::completed, "Done. Every change was inspected and is in place."}},
      {"an acting intent that only looked", {.executed = 2, .acting = true},
       {Outcome::unable, "Nothing was changed: the steps that ran only looked, and found nothing to act on."}},
      {"an acting intent with no step", {.acting = true},
       {Outcome::unable, "Nothing was done and nothing was changed: no step could carry out the request."}},
      {"no tool needed", {}, {Outcome::answered, "Nothing was changed. No tool was needed."}},
      {"web look-ups", {.executed = 1, .domain = "web"},
       {Outcome::answered, "Answer with what the lookups found that the request asks for, by name."}},
      {"other look-ups", {.executed = 1, .domain = "system"},
       {Outcome::answered,
        "Answer with what the steps found that the request asks for, with its figures; the steps only looked."}},
  };
  for (const auto& c : cases) EXPECT_EQ(reportChoice(c.facts), c.choice) << c.what;
}

// With every step skipped, the reasons of up to three are told after the
// sentence, each once; a step that ran or failed leaves the sentence alone.
TEST(ReportChoice, SaysWhyEveryStepWasSkipped) {
  using S = StepRecord::State;
  const auto record = [](const char* call, S state, const char* note) {
    return StepRecord{call, state, note, std::nullopt, Provenance::personal, std::nullopt, false};
  };
  const std::string noStep = "Nothing was done and nothing was changed: no step could carry out the request.";
  struct Case {
    const char* what;
    std::vector<StepRecord> records;
    std::string text;
  };
  const Case cases[] = {
      {"one skipped", {record("find_files(query=tax)", S::skipped, "judged no longer needed")},
       noStep + " find_files was not run: judged no longer needed."},
      {"the same reason twice is said once",
       {record("move_files(paths=[a])", S::skipped, "identical to an earlier step that failed"),
        record("move_files(paths=[a])", S::skipped, "identical to an earlier step that failed"),
        record("make_folder", S::skipped, "there was no web address left to open")},
       noStep + " move_files was not run: identical to an earlier step that failed. make_folder was not run: there "
                "was no web address left to open."},
      {"at most three",
       {record("a()", S::skipped, "one"), record("b()", S::skipped, "two"), record("c()", S::skipped, "three"),
        record("d()", S::skipped, "four")},
       noStep + " a was not run: one. b was not run: two. c was not run: three."},
      {"one step refused among the skipped", {record("a()", S::skipped, "one"), record("b()", S::refused, "no")}, noStep},
      {"no step at all", {}, noStep},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(reportChoice({.acting = true, .records = c.records}), (ReportChoice{Outcome::unable, c.text})) << c.what;
  }
}

TEST(ReportHelpers, ReadToolsDeletionsAndStepsCarriedOut) {
  EXPECT_TRUE(isActingIntent("organize_files"));
  EXPECT_FALSE(isActingIntent("find_files"));
  EXPECT_TRUE(allReadOnly({}));
  EXPECT_TRUE(allReadOnly({toolNamed("scan_storage", {})}));
  EXPECT_FALSE(allReadOnly({toolNamed("scan_storage", {}), toolNamed("clean_storage", {}, {.tier = RiskTier::destructive})}));
  EXPECT_TRUE(allDeletions({}));
  EXPECT_FALSE(allDeletions({change(K::deleted, "/a"), change(K::trashed, "/b")}));
  const std::vector<StepRecord> records{
      {"a()", StepRecord::State::done, "looked", std::nullopt, Provenance::personal, std::nullopt, true},
      {"b()", StepRecord::State::done, "freed 2 GB", std::nullopt, Provenance::personal, std::nullopt, false},
      {"c()", StepRecord::State::failed, "failed", std::nullopt, Provenance::personal, std::nullopt, false}};
  const auto carried = carriedOutSteps(records);
  ASSERT_EQ(carried.size(), 1u);
  EXPECT_EQ(carried[0].note, "freed 2 GB");
}

}  // namespace
}  // namespace ostrin::engine
