#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Changes/FileSteps.hpp"
#include "OstrinTools/Changes/FileUndo.hpp"
#include "FileWorld.hpp"

#include <gtest/gtest.h>

#include <stop_token>

namespace ostrin::tools {
namespace {

FileStep undoStep(FileStep::Action action, Change::Kind kind) {
  return FileStep{std::move(action), kind, "Do", "Did", {}};
}

std::vector<std::string> undoSummaries(const UndoReport& report) {
  std::vector<std::string> texts;
  for (const auto& change : report.restored) texts.push_back(change.summary);
  return texts;
}

TEST(FileUndo, PutsBackALaterRenameBeforeTheMoveItBuildsOn) {
  const FileWorld world;
  world.file("Downloads/a.txt", "a");
  const auto before = world.tree();
  const auto moved = FileSteps::run({undoStep(FileStep::Move{world / "Downloads/a.txt", world / "Documents/a.txt"},
                                          Change::Kind::moved)},
                                    world.context());
  const auto renamed = FileSteps::run({undoStep(FileStep::Move{world / "Documents/a.txt", world / "Documents/b.txt"},
                                            Change::Kind::renamed)},
                                      world.context());
  const std::vector<UndoStep> journal{moved.undo[0], renamed.undo[0]};

  FileUndo undo;
  const UndoReport report = undo.replay(journal, world.scope());
  EXPECT_EQ(undoSummaries(report),
            (std::vector<std::string>{"Renamed b.txt back to a.txt", "Moved a.txt back to Downloads"}));
  EXPECT_TRUE(report.remaining.empty());
  EXPECT_EQ(world.tree(), before);
}

TEST(FileUndo, AStepThatFailsLeavesTheEarlierStepsThatBuildOnIt) {
  const FileWorld world;
  world.file("Downloads/a.txt", "a");
  const auto moved = FileSteps::run({undoStep(FileStep::Move{world / "Downloads/a.txt", world / "Documents/a.txt"},
                                          Change::Kind::moved)},
                                    world.context());
  const auto renamed = FileSteps::run({undoStep(FileStep::Move{world / "Documents/a.txt", world / "Documents/b.txt"},
                                            Change::Kind::renamed)},
                                      world.context());
  world.file("Documents/a.txt", "a new one");
  const std::vector<UndoStep> journal{moved.undo[0], renamed.undo[0], UndoStep{UndoStep::Domain{{"calendar", "", {}}}}};

  // Each step is told of as it goes, so that the journal can be kept current:
  // a step left because it builds on a failed one is never tried.
  std::vector<std::string> told;
  const UndoReport report = FileUndo().replay(journal, world.scope(), [&](std::size_t at, FileUndo::StepState state) {
    const char* const words[] = {" trying", " finished", " left"};
    told.push_back(std::to_string(at) + words[static_cast<int>(state)]);
  });
  EXPECT_EQ(told, (std::vector<std::string>{"2 trying", "2 left", "1 trying", "1 left", "0 left"}));
  EXPECT_TRUE(report.restored.empty());
  EXPECT_EQ(report.remaining, (std::vector<UndoStep>{journal[0], journal[1], journal[2]}));
  ASSERT_EQ(report.failures.size(), 3u);
  EXPECT_EQ(report.failures[0],
            "a.txt was left as it is: a later change to it could not be undone, and this one builds on that. Undo again "
            "once that is sorted out.");
  EXPECT_EQ(report.failures[1],
            "b.txt could not be put back: Documents/a.txt is taken by another item now. Move or rename that item, "
            "then undo again.");
  EXPECT_EQ(report.failures[2], "Putting back a change to calendar is not something the file tools do.");
  EXPECT_EQ(contentsOf(world / "Documents/a.txt"), "a new one");
  EXPECT_EQ(contentsOf(world / "Documents/b.txt"), "a");
}

TEST(FileUndo, CopiesAndNewFilesAreSetAsideNeverDeleted) {
  const FileWorld world;
  world.file("Documents/notes.txt", "notes");
  const auto before = world.tree();
  const auto ran = FileSteps::run(
      {undoStep(FileStep::Copy{world / "Documents/notes.txt", world / "Desktop/notes.txt"}, Change::Kind::copied),
       undoStep(FileStep::Write{world / "Desktop/plan.txt", {std::byte{'p'}}}, Change::Kind::created)},
      world.context());
  const UndoReport report = FileUndo().replay(ran.undo, world.scope());
  EXPECT_EQ(undoSummaries(report),
            (std::vector<std::string>{"Deleted Desktop/plan.txt", "Deleted the copy Desktop/notes.txt"}));
  EXPECT_EQ(world.tree(), before);
  // Both wait in the holding folder, each in a folder of its own.
  const auto held = snapshot(world.holding() + "/undone");
  int files = 0;
  for (const auto& [path, described] : held) files += path.ends_with("/plan.txt") || path.ends_with("/notes.txt");
  EXPECT_EQ(files, 2);

  // A copy the person already deleted is done silently.
  const auto again = FileSteps::run(
      {undoStep(FileStep::Copy{world / "Documents/notes.txt", world / "Desktop/notes.txt"}, Change::Kind::copied)},
      world.context());
  fs::remove(world / "Desktop/notes.txt");
  const UndoReport silent = FileUndo().replay(again.undo, world.scope());
  EXPECT_TRUE(silent.restored.empty());
  EXPECT_TRUE(silent.failures.empty());
}

TEST(FileUndo, AHoldingFolderThatIsGoneIsMadeAgainToSetItemsAside) {
  const FileWorld world;
  world.file("Documents/notes.txt", "notes");
  const auto before = world.tree();
  const std::string holding = world.root() + "/Support/Holding";
  const Scope scope(world.home(), world.scope().roots, {}, holding);
  const auto ran = FileSteps::run(
      {undoStep(FileStep::Copy{world / "Documents/notes.txt", world / "Desktop/notes.txt"}, Change::Kind::copied),
       undoStep(FileStep::Write{world / "Desktop/plan.txt", {std::byte{'p'}}}, Change::Kind::created)},
      ToolContext(UUID::random(), scope));
  // The holding folder and the folder above it went after the run.
  fs::remove_all(world.root() + "/Support");

  const UndoReport report = FileUndo().replay(ran.undo, scope);
  EXPECT_EQ(report.failures, std::vector<std::string>{});
  EXPECT_EQ(undoSummaries(report),
            (std::vector<std::string>{"Deleted Desktop/plan.txt", "Deleted the copy Desktop/notes.txt"}));
  EXPECT_EQ(world.tree(), before);
  struct stat facts {};
  ASSERT_EQ(::stat(holding.c_str(), &facts), 0);
  EXPECT_EQ(facts.st_mode & 0777, 0700u);
  int files = 0;
  for (const auto& [path, described] : snapshot(holding + "/undone")) {
    files += path.ends_with("/plan.txt") || path.ends_with("/notes.txt");
  }
  EXPECT_EQ(files, 2);
}

TEST(FileUndo, AFolderTheRunMadeGoesOnlyWhenNothingButTheDesktopRecordIsInIt) {
  struct Case {
    std::vector<std::string> entries;
    std::string failure;
  };
  const Case cases[] = {
      {{}, ""},
      {{".DS_Store"}, ""},
      {{".DS_Store", "a.txt"}, "The folder Documents/New was created by this run but now holds 1 item, so it was left in place."},
      {{"a.txt", "b.txt"}, "The folder Documents/New was created by this run but now holds 2 items, so it was left in place."},
  };
  for (const auto& c : cases) {
    const FileWorld world;
    const auto ran = FileSteps::run({undoStep(FileStep::MakeFolder{world / "Documents/New"}, Change::Kind::created)},
                                    world.context());
    for (const auto& entry : c.entries) world.file("Documents/New/" + entry, "x");
    const UndoReport report = FileUndo().replay(ran.undo, world.scope());
    if (c.failure.empty()) {
      EXPECT_EQ(undoSummaries(report), std::vector<std::string>{"Deleted the folder Documents/New"});
      EXPECT_FALSE(world.exists("Documents/New"));
    } else {
      EXPECT_EQ(report.failures, std::vector<std::string>{c.failure});
      for (const auto& entry : c.entries) EXPECT_TRUE(world.exists("Documents/New/" + entry)) << entry;
    }
  }
}

TEST(FileUndo, TrashedItemsComeBackFromEitherTrashAndTheirRecordGoes) {
  for (const bool desktop : {false, true}) {
    const FileWorld world;
    world.file("Documents/report.pdf", "mine");
    world.file("Documents/Old/a.txt", "a");
    const auto before = world.tree();
    // A report.pdf already in the trash makes this one "report 2.pdf".
    world.file(desktop ? world.desktopTrash() + "/files/report.pdf" : world.standInTrash() + "/report.pdf", "older");
    const auto ran = FileSteps::run({undoStep(FileStep::Trash{world / "Documents/report.pdf"}, Change::Kind::trashed),
                                     undoStep(FileStep::Trash{world / "Documents/Old"}, Change::Kind::trashed)},
                                    world.context(desktop));
    fs::remove_all(world / "Documents");
    world.folder("Documents");
    const UndoReport report = FileUndo().replay(ran.undo, world.scope(desktop));
    EXPECT_EQ(undoSummaries(report),
              (std::vector<std::string>{"Put Old back in Documents", "Put report.pdf back in Documents"}))
        << desktop;
    EXPECT_EQ(world.tree(), before) << desktop;
    if (desktop) {
      EXPECT_TRUE(snapshot(world.desktopTrash() + "/info").empty());
    }
  }
}

TEST(FileUndo, UntrashingReadsWhatHappenedInTheTrashMeanwhile) {
  const FileWorld world;
  const std::string original = world.file("Documents/a.txt", "a");
  const auto ran = FileSteps::run({undoStep(FileStep::Trash{original}, Change::Kind::trashed)}, world.context());
  const std::string trashed = ran.undo[0].as<UndoStep::Untrash>()->trashed;

  // Put back by hand: nothing to do.
  fs::rename(trashed, original);
  EXPECT_EQ(FileUndo().replay(ran.undo, world.scope()), UndoReport{});
  // Both gone: the trash was emptied.
  fs::remove(original);
  EXPECT_EQ(FileUndo().replay(ran.undo, world.scope()).failures,
            std::vector<std::string>{"The Trash has been emptied since, so those files can't be put back."});
  // A step naming a place that is no trash is refused, and nothing moves.
  const std::string elsewhere = world.file("Downloads/a.txt", "not trashed");
  const UndoStep fake{UndoStep::Untrash{elsewhere, original}};
  EXPECT_EQ(FileUndo().replay({fake}, world.scope()).failures,
            std::vector<std::string>{"a.txt is no longer in the Trash, so it was left where it is."});
  EXPECT_TRUE(world.exists("Downloads/a.txt"));
}

TEST(FileUndo, FoldersThatAreGoneAreRecreatedOnlyForItemsComingBack) {
  const FileWorld world;
  world.file("Documents/Sub/a.txt", "a");
  world.file("Documents/Sub2/b.txt", "b");
  const auto moved = FileSteps::run({undoStep(FileStep::Move{world / "Documents/Sub/a.txt", world / "Desktop/a.txt"},
                                          Change::Kind::moved)},
                                    world.context());
  const auto trashed = FileSteps::run(
      {undoStep(FileStep::Trash{world / "Documents/Sub2/b.txt"}, Change::Kind::trashed)}, world.context());
  fs::remove_all(world / "Documents/Sub");
  fs::remove_all(world / "Documents/Sub2");
  EXPECT_EQ(FileUndo().replay(moved.undo, world.scope()).failures,
            std::vector<std::string>{"a.txt could not be put back: the folder Documents/Sub no longer exists."});
  EXPECT_EQ(undoSummaries(FileUndo().replay(trashed.undo, world.scope())),
            std::vector<std::string>{"Put b.txt back in Documents/Sub2"});
  EXPECT_EQ(contentsOf(world / "Documents/Sub2/b.txt"), "b");
}

TEST(FileUndo, ItemsOutsideTheAllowedFoldersAreLeftAlone) {
  const FileWorld world;
  const std::string held = world.file(world.holding() + "/x/a.txt", "held");
  const std::string outside = world.file(world.root() + "/Outside/b.txt", "outside");
  const std::vector<UndoStep> journal{UndoStep{UndoStep::Move{held, world / "Documents/a.txt"}},
                                      UndoStep{UndoStep::Move{world / "Documents/c.txt", outside}}};
  world.file("Documents/c.txt", "c");
  const UndoReport report = FileUndo().replay(journal, world.scope());
  ASSERT_EQ(report.failures.size(), 2u);
  EXPECT_NE(report.failures[0].find("is outside the allowed folders, so undo left it alone."), std::string::npos);
  EXPECT_NE(report.failures[1].find("is outside the allowed folders, so undo did not put c.txt there."),
            std::string::npos);
  EXPECT_EQ(contentsOf(held), "held");
  EXPECT_EQ(contentsOf(world / "Documents/c.txt"), "c");
}

TEST(FileUndo, AStopBeforeTheStartPutsNothingBack) {
  const FileWorld world;
  const std::vector<UndoStep> journal{UndoStep{UndoStep::Remove{world / "Documents"}}};
  std::stop_source stop;
  stop.request_stop();
  const UndoReport report = FileUndo().replay(journal, world.scope(), stop.get_token());
  EXPECT_EQ(report, (UndoReport{{}, journal, {"Undo was canceled before it started. Nothing was put back."}}));
}

}  // namespace
}  // namespace ostrin::tools
