#include "DriverHarness.hpp"

#include "OstrinSpec/Tools/UndoError.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace ostrin::engine {
namespace {

using Kind = EngineEvent::Kind;

const Scope& anyScope() {
  static const Scope scope("/home/ana", {"/home/ana/Desktop"}, {}, "/home/ana/Holding");
  return scope;
}

std::vector<std::string> pathsOf(const std::vector<Change>& changes) {
  std::vector<std::string> paths;
  for (const auto& change : changes) paths.push_back(change.path);
  return paths;
}

std::vector<std::string> namesOf(const std::optional<std::vector<UndoStep>>& steps) {
  std::vector<std::string> names;
  if (steps) {
    for (const auto& step : *steps) names.push_back(TestReplayer::nameOf(step));
  }
  return names;
}

UndoError::Reason reasonOfUndo(Registry& registry, const UUID& run, TestReplayer& replayer) {
  try {
    registry.putBack(run, replayer, anyScope());
  } catch (const UndoError& error) {
    return error.reason();
  }
  ADD_FAILURE() << "the undo did not fail";
  return UndoError::Reason::noRecord;
}

// A registry over a journal folder, and a run that finished in it.
struct FinishedRun {
  TemporaryFolder folder;
  std::shared_ptr<FileJournal> journal = std::make_shared<FileJournal>(folder.path() + "/Undo");
  Registry registry{journal};
  UUID run = UUID::random();
  TestReplayer replayer;

  FinishedRun(std::vector<UndoStep> steps, std::int64_t lastSeq = 41) {
    registry.enter(run, std::make_shared<RunControl>());
    registry.recordUndoSteps(run, steps);
    registry.finishRun(run, lastSeq + 1);
  }
};

TEST(Undo, PutsARunBackFromTheLastStepAndContinuesItsNumberingOnTheFeed) {
  FinishedRun finished({removing("/a"), removing("/b"), removing("/c")});
  auto feed = finished.registry.listen();
  const auto restored = finished.registry.putBack(finished.run, finished.replayer, anyScope());
  EXPECT_EQ(pathsOf(restored), (std::vector<std::string>{"/c", "/b", "/a"}));
  // All at once, so that the replayer sees which steps build on which.
  EXPECT_EQ(finished.replayer.handed, (std::vector<std::size_t>{3}));
  EXPECT_FALSE(std::filesystem::exists(finished.journal->pathOf(finished.run)));

  const auto event = feed.next();
  ASSERT_TRUE(event.has_value());
  EXPECT_EQ(event->seq, 42);
  EXPECT_EQ(event->lane, Lane::door);
  EXPECT_EQ(event->kind.as<Kind::Undone>()->changes, restored);

  // Nothing is left: a second undo gives nothing and publishes nothing.
  EXPECT_TRUE(finished.registry.putBack(finished.run, finished.replayer, anyScope()).empty());
  finished.registry.publish(finished.run, Lane::door, {Kind::Undone{}});
  EXPECT_EQ(feed.next()->seq, 43);
}

TEST(Undo, OfAnIncompletePutBackKeepsOnlyWhatWasNotPutBackForTheNextTry) {
  FinishedRun finished({removing("/a"), removing("/b"), removing("/c"), removing("/d")});
  finished.replayer.leaves = {"/b", "/d"};
  auto feed = finished.registry.listen();
  try {
    finished.registry.putBack(finished.run, finished.replayer, anyScope());
    FAIL() << "an incomplete undo was reported as done";
  } catch (const UndoError& error) {
    EXPECT_EQ(error.reason(), UndoError::Reason::incomplete);
    EXPECT_EQ(pathsOf(error.restored()), (std::vector<std::string>{"/c", "/a"}));
    EXPECT_EQ(error.failures(), (std::vector<std::string>{"/b could not be put back.", "/d could not be put back."}));
  }
  EXPECT_EQ(namesOf(finished.journal->load(finished.run)), (std::vector<std::string>{"/b", "/d"}));
  EXPECT_TRUE(finished.registry.hasUndoSteps(finished.run));

  // The second undo tries only the two, and now puts them back.
  finished.replayer.leaves.clear();
  finished.replayer.replayed.clear();
  EXPECT_EQ(pathsOf(finished.registry.putBack(finished.run, finished.replayer, anyScope())),
            (std::vector<std::string>{"/d", "/b"}));
  EXPECT_EQ(finished.replayer.replayed, (std::vector<std::string>{"/d", "/b"}));
  EXPECT_EQ(feed.next()->seq, 42);
}

TEST(Undo, ThatCouldNotPutAStepBackForGoodIsNotReportedAsDone) {
  FinishedRun finished({removing("/a"), removing("/gone")});
  finished.replayer.fails = {"/gone"};
  EXPECT_EQ(reasonOfUndo(finished.registry, finished.run, finished.replayer), UndoError::Reason::incomplete);
  // Nothing is left to try again.
  EXPECT_FALSE(std::filesystem::exists(finished.journal->pathOf(finished.run)));
  EXPECT_TRUE(finished.registry.putBack(finished.run, finished.replayer, anyScope()).empty());
}

TEST(Undo, NeverLeavesAStepBeingReplayedInTheJournalOnDisk) {
  FinishedRun finished({removing("/a"), removing("/b"), removing("/c")});
  finished.replayer.leaves = {"/c"};
  std::vector<std::vector<std::string>> onDisk;
  finished.replayer.whileReplaying = [&](const std::string&) {
    onDisk.push_back(namesOf(finished.journal->load(finished.run)));
  };
  EXPECT_THROW(finished.registry.putBack(finished.run, finished.replayer, anyScope()), UndoError);
  // While /c is replayed the journal holds /a and /b; /c, not put back,
  // returns before /b is tried; a crash at any point repeats no finished step.
  EXPECT_EQ(onDisk, (std::vector<std::vector<std::string>>{{"/a", "/b"}, {"/a", "/c"}, {"/c"}}));
  EXPECT_EQ(namesOf(finished.journal->load(finished.run)), (std::vector<std::string>{"/c"}));
}

TEST(Undo, OfARunFromAnEarlierLaunchReadsItsFileAndNumbersItsEventFromZero) {
  TemporaryFolder folder;
  const auto journal = std::make_shared<FileJournal>(folder.path());
  const UUID run = UUID::random();
  journal->save(run, {removing("/a")});
  Registry registry(journal);
  auto feed = registry.listen();
  TestReplayer replayer;
  EXPECT_EQ(pathsOf(registry.putBack(run, replayer, anyScope())), (std::vector<std::string>{"/a"}));
  EXPECT_EQ(feed.next()->seq, 0);
}

TEST(Undo, FailsForARunStillGoingOrOneNeverSeenAndIsEmptyForARunThatChangedNothing) {
  Registry registry(std::make_shared<NoJournal>());
  TestReplayer replayer;
  const UUID going = UUID::random(), finishedBare = UUID::random();
  registry.enter(going, std::make_shared<RunControl>());
  registry.recordUndoSteps(going, {removing("/a")});
  EXPECT_EQ(reasonOfUndo(registry, going, replayer), UndoError::Reason::runStillActive);
  EXPECT_TRUE(registry.hasUndoSteps(going));

  registry.enter(finishedBare, std::make_shared<RunControl>());
  registry.finishRun(finishedBare, 3);
  auto feed = registry.listen();
  EXPECT_TRUE(registry.putBack(finishedBare, replayer, anyScope()).empty());

  try {
    registry.putBack(UUID::random(), replayer, anyScope());
    FAIL() << "an unknown run was put back";
  } catch (const UndoError& error) {
    EXPECT_EQ(error.reason(), UndoError::Reason::noRecord);
    EXPECT_EQ(error.failures(),
              (std::vector<std::string>{"Ostrin has no record of what that run changed, so nothing was put back."}));
  }
  EXPECT_TRUE(replayer.replayed.empty());
}

TEST(Undo, OfOneRunTwiceAtOnceReplaysItsStepsOnceAndTheSecondSaysTheRunIsBeingPutBack) {
  // Another process shares only the journal folder: a registry of its own over it.
  for (const bool sameProcess : {true, false}) {
    FinishedRun finished({removing("/a"), removing("/b")});
    Registry elsewhere(std::make_shared<FileJournal>(finished.journal->folder()));
    Registry& second = sameProcess ? finished.registry : elsewhere;
    std::optional<UndoError> refused;
    finished.replayer.whileReplaying = [&](const std::string& name) {
      if (name != "/b") return;
      try {
        second.putBack(finished.run, finished.replayer, anyScope());
      } catch (const UndoError& error) {
        refused = error;
      }
    };
    EXPECT_EQ(finished.registry.putBack(finished.run, finished.replayer, anyScope()).size(), 2u);
    ASSERT_TRUE(refused.has_value()) << sameProcess;
    EXPECT_EQ(refused->reason(), UndoError::Reason::beingPutBack);
    EXPECT_EQ(refused->description(), "Ostrin is already putting this request back. Wait for that to finish.");
    EXPECT_EQ(finished.replayer.replayed, (std::vector<std::string>{"/b", "/a"}));

    // Nothing is left behind, and the next undo may go.
    EXPECT_TRUE(std::filesystem::is_empty(finished.journal->folder())) << sameProcess;
    finished.replayer.whileReplaying = nullptr;
    EXPECT_TRUE(finished.registry.putBack(finished.run, finished.replayer, anyScope()).empty());
    if (!sameProcess) {
      EXPECT_EQ(reasonOfUndo(elsewhere, finished.run, finished.replayer), UndoError::Reason::noRecord);
    }
  }
}

TEST(UndoRecords, StayInMemoryWhenTheJournalCannotBeSaved) {
  TemporaryFolder folder;
  std::ofstream(folder.path() + "/blocker") << "a file where the folder should be";
  Registry registry(std::make_shared<FileJournal>(folder.path() + "/blocker/Undo"));
  const UUID run = UUID::random();
  EXPECT_TRUE(registry.recordUndoSteps(run, {}));
  EXPECT_FALSE(registry.recordUndoSteps(run, {removing("/a")}));
  EXPECT_TRUE(registry.hasUndoSteps(run));
  registry.finishRun(run, 1);
  TestReplayer replayer;
  EXPECT_EQ(pathsOf(registry.putBack(run, replayer, anyScope())), (std::vector<std::string>{"/a"}));
}

TEST(EngineFeed, ReachesOnlyListenersThatWereThereWhenTheEventWasPublished) {
  Registry registry(std::make_shared<NoJournal>());
  const UUID run = UUID::random();
  auto early = registry.listen();
  registry.publish(run, Lane::door, {Kind::Undone{}});
  auto late = registry.listen();
  registry.publish(run, Lane::door, {Kind::Undone{}});
  EXPECT_EQ(early.next()->seq, 0);
  EXPECT_EQ(early.next()->seq, 1);
  EXPECT_EQ(late.next()->seq, 1);
}

TEST(RunRegistry, ForgetsAFinishedRunsControlAndApprovalsAndTellsWhetherItWasStopped) {
  Registry registry(std::make_shared<NoJournal>());
  const UUID stopped = UUID::random(), finished = UUID::random(), approval = UUID::random();
  const auto control = std::make_shared<RunControl>();
  registry.enter(stopped, control);
  registry.noteApproval(approval, control);
  EXPECT_EQ(registry.controlOfApproval(approval), control);
  EXPECT_EQ(registry.markStopped(stopped), control);
  EXPECT_TRUE(registry.finishRun(stopped, 5));
  EXPECT_EQ(registry.controlOfApproval(approval), nullptr);
  EXPECT_EQ(registry.markStopped(stopped), nullptr);

  registry.enter(finished, std::make_shared<RunControl>());
  EXPECT_FALSE(registry.finishRun(finished, 1));
  EXPECT_FALSE(registry.finishRun(UUID::random(), 1));
}

}  // namespace
}  // namespace ostrin::engine
