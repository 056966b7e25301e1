#include "../Platform/OtherDisk.hpp"
#include "CaughtFailure.hpp"
#include "FileWorld.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Changes/FileSteps.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <map>

namespace ostrin::tools {
namespace {

FileStep step(FileStep::Action action, Change::Kind kind, std::string will, std::string did = "did",
              std::optional<std::uint64_t> bytes = std::nullopt) {
  return FileStep{std::move(action), kind, std::move(will), std::move(did), bytes};
}

std::vector<std::byte> bytesOf(const std::string& text) {
  std::vector<std::byte> bytes;
  for (const char c : text) bytes.push_back(static_cast<std::byte>(c));
  return bytes;
}

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(FileSteps, EachActionMakesItsChangeAndUndoStep) {
  const FileWorld world;
  const std::string report = world.file("Downloads/report.pdf", "pdf");
  const std::string notes = world.file("Documents/notes.txt", "notes");
  const std::string old = world.file("Desktop/old.txt", "old");
  const std::vector<FileStep> steps{
      step(FileStep::MakeFolder{world / "Documents/Invoices"}, Change::Kind::created, "Create Invoices", "Created"),
      step(FileStep::Move{report, world / "Documents/Invoices/report.pdf"}, Change::Kind::moved, "Move", "Moved", 3),
      step(FileStep::Copy{notes, world / "Desktop/notes.txt"}, Change::Kind::copied, "Copy", "Copied", 5),
      step(FileStep::Trash{old}, Change::Kind::trashed, "Trash", "Trashed", 3),
      step(FileStep::Write{world / "Desktop/plan.txt", bytesOf("plan\n")}, Change::Kind::created, "Write", "Wrote"),
  };
  const auto planned = FileSteps::planned(steps);
  ASSERT_EQ(planned.size(), 5u);
  EXPECT_EQ(planned[0].isFolder, true);
  EXPECT_EQ(planned[1].from, report);
  EXPECT_EQ(planned[1].path, world / "Documents/Invoices/report.pdf");
  EXPECT_EQ(planned[1].bytes, 3u);
  EXPECT_EQ(planned[4].bytes, 5u);
  EXPECT_EQ(planned[3].summary, "Trash");
  EXPECT_FALSE(world.exists("Documents/Invoices")) << "a plan changes nothing";

  const auto ran = FileSteps::run(steps, world.context());
  ASSERT_EQ(ran.changes.size(), 5u);
  EXPECT_EQ(ran.changes[2].summary, "Copied");
  EXPECT_EQ(ran.changes[2].kind, Change::Kind::copied);
  EXPECT_EQ(ran.undo[0], UndoStep{UndoStep::Remove{world / "Documents/Invoices"}});
  EXPECT_EQ(ran.undo[1], (UndoStep{UndoStep::Move{world / "Documents/Invoices/report.pdf", report}}));
  // A copy's undo sets the copy aside in the holding folder; it never deletes.
  const auto* setAside = ran.undo[2].as<UndoStep::Move>();
  ASSERT_NE(setAside, nullptr);
  EXPECT_EQ(setAside->from, world / "Desktop/notes.txt");
  const std::string undone = world.holding() + "/undone/";
  ASSERT_EQ(setAside->to.rfind(undone, 0), 0u) << setAside->to;
  EXPECT_EQ(setAside->to.substr(undone.size() + 8), "/notes.txt");
  EXPECT_EQ(ran.undo[3], (UndoStep{UndoStep::Untrash{world.standInTrash() + "/old.txt", old}}));
  EXPECT_EQ(ran.undo[4], UndoStep{UndoStep::Remove{world / "Desktop/plan.txt"}});

  EXPECT_EQ(contentsOf(world / "Documents/Invoices/report.pdf"), "pdf");
  EXPECT_EQ(contentsOf(world / "Desktop/notes.txt"), "notes");
  EXPECT_EQ(contentsOf(notes), "notes");
  EXPECT_EQ(contentsOf(world.standInTrash() + "/old.txt"), "old");
  EXPECT_EQ(contentsOf(world / "Desktop/plan.txt"), "plan\n");
  EXPECT_FALSE(world.exists("Downloads/report.pdf"));
}

TEST(FileSteps, AFailedStepTakesBackEveryEarlierStepAndSaysSo) {
  struct Case {
    const char* name;
    // Builds the batch in the world; its last step fails.
    std::function<std::vector<FileStep>(const FileWorld&)> steps;
    std::string closing;
  };
  const Case cases[] = {
      {"one step",
       [](const FileWorld& w) {
         return std::vector<FileStep>{
             step(FileStep::Move{w / "Downloads/gone.pdf", w / "Documents/gone.pdf"}, Change::Kind::moved,
                  "Move gone.pdf to Documents")};
       },
       "Could not move gone.pdf to Documents: the item is no longer there. List the folder again before retrying. "
       "Nothing was changed."},
      {"every kind of step, then a name that is taken",
       [](const FileWorld& w) {
         w.file("Desktop/taken.txt", "mine");
         return std::vector<FileStep>{
             step(FileStep::MakeFolder{w / "Documents/New"}, Change::Kind::created, "Create New"),
             step(FileStep::Write{w / "Documents/New/a.txt", bytesOf("a")}, Change::Kind::created, "Write a"),
             step(FileStep::Move{w / "Downloads/report.pdf", w / "Documents/New/report.pdf"}, Change::Kind::moved,
                  "Move report"),
             step(FileStep::Copy{w / "Documents/notes.txt", w / "Desktop/notes.txt"}, Change::Kind::copied, "Copy"),
             step(FileStep::Trash{w / "Documents/old"}, Change::Kind::trashed, "Trash old"),
             step(FileStep::Copy{w / "Documents/notes.txt", w / "Desktop/taken.txt"}, Change::Kind::copied,
                  "Copy notes.txt to Desktop")};
       },
       "Could not copy notes.txt to Desktop: an item with that name is already there. Choose another name. "
       "Nothing in this batch was changed."},
  };
  for (const auto& c : cases) {
    const FileWorld world;
    world.file("Downloads/report.pdf", "pdf");
    world.file("Documents/notes.txt", "notes");
    world.file("Documents/old/inside.txt", "inside");
    const auto steps = c.steps(world);
    const auto before = world.tree();
    const ToolFailure failure = failureOf([&] { FileSteps::run(steps, world.context()); });
    EXPECT_EQ(failure.message, c.closing) << c.name;
    EXPECT_EQ(world.tree(), before) << c.name;
    EXPECT_TRUE(snapshot(world.standInTrash()).empty()) << c.name;
  }
}

// Renames that fail when asked to put an item back to one path.
FileMoves refusingRenamesTo(const std::string& refused) {
  FileMoves moves = FileMoves::standard();
  const auto plain = moves.rename;
  moves.rename = [plain, refused](const std::vector<std::string>& anchors, const std::string& from,
                                  const std::string& to) { return to == refused ? EACCES : plain(anchors, from, to); };
  return moves;
}

TEST(FileSteps, ATakeBackThatFailsIsReportedAndWhatBuildsOnItIsLeftAlone) {
  const FileWorld world;
  world.file("Documents/Album/a.jpg", "a");
  const std::string mine = world.file("Downloads/mine.txt", "a person's file");
  // The batch copies a folder, moves a person's file into the copy, then fails.
  const std::vector<FileStep> steps{
      step(FileStep::Copy{world / "Documents/Album", world / "Desktop/Album"}, Change::Kind::copied, "Copy Album"),
      step(FileStep::Move{mine, world / "Desktop/Album/mine.txt"}, Change::Kind::moved, "Move mine.txt"),
      step(FileStep::Move{world / "Downloads/missing", world / "Desktop/missing"}, Change::Kind::moved,
           "Move missing to Desktop"),
  };
  const ToolFailure failure =
      failureOf([&] { FileSteps::run(steps, world.context(), refusingRenamesTo(mine)); });
  EXPECT_TRUE(endsWith(failure.message,
                       " The earlier steps of this batch could not all be put back: an item is now at " +
                           (world / "Desktop/Album/mine.txt") + "; " + (world / "Desktop/Album") +
                           " was created and is still there. List the folders to see where things are now."))
      << failure.message;
  // The copy was not removed, because the person's file is inside it.
  EXPECT_EQ(contentsOf(world / "Desktop/Album/mine.txt"), "a person's file");
}

TEST(FileSteps, AFolderTheBatchMadeIsTakenBackOnlyWhileEmpty) {
  const FileWorld world;
  const std::string mine = world.file("Downloads/mine.txt", "keep me");
  const std::vector<FileStep> steps{
      step(FileStep::MakeFolder{world / "Documents/New"}, Change::Kind::created, "Create New"),
      step(FileStep::Move{mine, world / "Documents/New/mine.txt"}, Change::Kind::moved, "Move mine.txt"),
      step(FileStep::Move{world / "Downloads/missing", world / "Desktop/missing"}, Change::Kind::moved, "Move"),
  };
  const ToolFailure failure = failureOf([&] { FileSteps::run(steps, world.context(), refusingRenamesTo(mine)); });
  EXPECT_NE(failure.message.find(world / "Documents/New was created and is still there"), std::string::npos)
      << failure.message;
  EXPECT_EQ(contentsOf(world / "Documents/New/mine.txt"), "keep me");
}

TEST(FileSteps, AWriteNeverReplacesNorFollowsALink) {
  const FileWorld world;
  const std::string outside = world.file(world.root() + "/outside.txt", "outside");
  world.file("Desktop/taken.txt", "mine");
  world.link("Desktop/link.txt", outside);
  for (const char* name : {"Desktop/taken.txt", "Desktop/link.txt"}) {
    const ToolFailure failure = failureOf([&] {
      FileSteps::run({step(FileStep::Write{world / name, bytesOf("new")}, Change::Kind::created, "Create the file")},
                     world.context());
    });
    EXPECT_EQ(failure.kind, ToolFailure::Kind::precondition) << name;
  }
  EXPECT_EQ(contentsOf(world / "Desktop/taken.txt"), "mine");
  EXPECT_EQ(contentsOf(outside), "outside");
}

TEST(FileSteps, AFolderSwappedForALinkAfterTheChecksCannotRedirectTheAct) {
  const FileWorld world;
  world.file("Documents/Sub/a.txt", "inside");
  const std::string outside = world.file(world.root() + "/Outside/a.txt", "outside");
  const std::vector<FileStep> moving{
      step(FileStep::Move{world / "Documents/Sub/a.txt", world / "Downloads/a.txt"}, Change::Kind::moved, "Move")};
  const std::vector<FileStep> writing{
      step(FileStep::Write{world / "Documents/Sub/b.txt", bytesOf("b")}, Change::Kind::created, "Write")};
  // The checks saw a folder; by the time of the act it is a link to outside.
  fs::remove_all(world / "Documents/Sub");
  world.link("Documents/Sub", world.root() + "/Outside");
  EXPECT_THROW(FileSteps::run(moving, world.context()), ToolFailure);
  EXPECT_THROW(FileSteps::run(writing, world.context()), ToolFailure);
  EXPECT_EQ(contentsOf(outside), "outside");
  EXPECT_FALSE(world.exists("Downloads/a.txt"));
  EXPECT_FALSE(fs::exists(world.root() + "/Outside/b.txt"));
}

TEST(FileSteps, ABatchReportsProgressAfterEachStepButASingleStepDoesNot) {
  const FileWorld world;
  std::vector<std::pair<std::int64_t, std::int64_t>> reported;
  ToolContext context = world.context();
  context.progress = [&](std::int64_t done, std::int64_t total) { reported.emplace_back(done, total); };
  FileSteps::run({step(FileStep::MakeFolder{world / "Documents/A"}, Change::Kind::created, "A"),
                  step(FileStep::MakeFolder{world / "Documents/A/B"}, Change::Kind::created, "B")},
                 context);
  EXPECT_EQ(reported, (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 2}, {2, 2}}));
  reported.clear();
  FileSteps::run({step(FileStep::MakeFolder{world / "Documents/C"}, Change::Kind::created, "C")}, context);
  EXPECT_TRUE(reported.empty());
}

TEST(FileSteps, AMoveToAnotherDiskCopiesThenRemovesAndRefusesWhatCannotBeRemoved) {
  const FileWorld world;
  const platform::OtherDiskFolder disk(world.root());
  OSTRIN_NEEDS_OTHER_DISK(disk);
  const std::string& other = *disk.path();
  world.file("Documents/Trip/day1/a.txt", "a");
  world.file("Documents/Trip/b.txt", "b");
  const auto trip = snapshot(world / "Documents/Trip");
  ToolContext context = world.context();
  context.scope.roots.push_back(other);
  FileSteps::run({step(FileStep::Move{world / "Documents/Trip", other + "/Trip"}, Change::Kind::moved, "Move")},
                 context);
  EXPECT_EQ(snapshot(other + "/Trip"), trip);
  EXPECT_FALSE(world.exists("Documents/Trip"));

  // A locked file deep inside refuses the move before anything is copied.
  world.file("Documents/Locked/deep/c.txt", "c");
  const int file = ::open((world / "Documents/Locked/deep/c.txt").c_str(), O_RDONLY);
  int flags = 0;
  ::ioctl(file, FS_IOC_GETFLAGS, &flags);
  flags |= FS_IMMUTABLE_FL;
  const bool locked = ::ioctl(file, FS_IOC_SETFLAGS, &flags) == 0;
  if (locked) {
    const ToolFailure failure = failureOf([&] {
      FileSteps::run({step(FileStep::Move{world / "Documents/Locked", other + "/Locked"}, Change::Kind::moved,
                           "Move Locked")},
                     context);
    });
    EXPECT_EQ(failure.kind, ToolFailure::Kind::precondition);
    EXPECT_NE(failure.message.find(": c.txt inside it is locked or cannot be removed. "), std::string::npos)
        << failure.message;
    EXPECT_FALSE(fs::exists(other + "/Locked"));
    flags &= ~FS_IMMUTABLE_FL;
    ::ioctl(file, FS_IOC_SETFLAGS, &flags);
  }
  ::close(file);
}

// Whatever changes or appears in the source between the copy and the removal
// is not the copy's to remove: it stays, and the answer names it.
TEST(FileSteps, AMoveToAnotherDiskRemovesOnlyWhatItCopiedUnchanged) {
  struct Case {
    const char* name;
    // The item moved, relative to Documents.
    const char* item;
    // Runs between the copy and the removal.
    std::function<void(const FileWorld&)> meanwhile;
    // What stays in Documents, with its contents.
    std::map<std::string, std::string> stays;
    // The sentence on what stayed, with the world's root written as @.
    std::string left;
  };
  const auto append = [](const std::string& path, const std::string& more) {
    std::ofstream(path, std::ios::binary | std::ios::app) << more;
  };
  const Case cases[] = {
      {"nothing changed", "Trip", [](const FileWorld&) {}, {}, ""},
      {"a file appeared in a copied folder", "Trip",
       [](const FileWorld& w) { w.file("Documents/Trip/day1/late.txt", "late"); },
       {{"Trip/day1/late.txt", "late"}},
       "@/ana/Documents/Trip/day1/late.txt changed or appeared while Trip was being moved to the other disk, so it "
       "stays where it is."},
      {"a file replaced and another changed in place", "Trip",
       [&](const FileWorld& w) {
         w.file("Documents/new-b.txt", "B");
         fs::rename(w / "Documents/new-b.txt", w / "Documents/Trip/b.txt");
         append(w / "Documents/Trip/day1/a.txt", "+");
       },
       {{"Trip/b.txt", "B"}, {"Trip/day1/a.txt", "a+"}},
       "2 items changed or appeared while Trip was being moved to the other disk, so they stay where they are: "
       "@/ana/Documents/Trip/b.txt and @/ana/Documents/Trip/day1/a.txt."},
      {"a folder appeared", "Trip", [](const FileWorld& w) { w.file("Documents/Trip/day2/c.txt", "c"); },
       {{"Trip/day2/c.txt", "c"}},
       "@/ana/Documents/Trip/day2 changed or appeared while Trip was being moved to the other disk, so it stays "
       "where it is."},
      {"the moved file itself changed", "Trip/b.txt",
       [&](const FileWorld& w) { append(w / "Documents/Trip/b.txt", "+"); },
       {{"Trip/b.txt", "b+"}, {"Trip/day1/a.txt", "a"}},
       "b.txt changed while it was being moved to the other disk, so it stays at @/ana/Documents/Trip/b.txt; the "
       "copy at #/b.txt may not hold the change."},
  };
  for (const auto& c : cases) {
    const FileWorld world;
    const platform::OtherDiskFolder disk(world.root());
    OSTRIN_NEEDS_OTHER_DISK(disk);
    const std::string& other = *disk.path();
    world.file("Documents/Trip/day1/a.txt", "a");
    world.file("Documents/Trip/b.txt", "b");
    const auto before = snapshot(world / ("Documents/" + std::string(c.item)));
    ToolContext context = world.context();
    context.scope.roots.push_back(other);
    FileMoves moves = FileMoves::within(context.scope);
    moves.copied = [&](const std::string&) { c.meanwhile(world); };
    const std::string target = other + "/" + ScopePlaces::lastComponentOf(c.item);
    const auto ran = FileSteps::run(
        {step(FileStep::Move{world / ("Documents/" + std::string(c.item)), target}, Change::Kind::moved, "Move")},
        context, moves);

    EXPECT_EQ(snapshot(target), before) << c.name << ": the copy holds the item as it was copied";
    std::map<std::string, std::string> stays;
    for (const auto& [path, described] : snapshot(world / "Documents")) {
      if (fs::is_regular_file(world / ("Documents/" + path))) stays[path] = contentsOf(world / ("Documents/" + path));
    }
    EXPECT_EQ(stays, c.stays) << c.name;
    std::string left = c.left;
    for (std::size_t at; (at = left.find('@')) != std::string::npos;) left.replace(at, 1, world.root());
    for (std::size_t at; (at = left.find('#')) != std::string::npos;) left.replace(at, 1, other);
    EXPECT_EQ(ran.left, left) << c.name;
  }
}

// Runs body as nobody in a child process and returns what it returned; the
// tests run as root, whom no permission stops.
std::string asNobody(const std::function<std::string()>& body) {
  int pipe[2];
  if (::pipe(pipe) != 0) return "pipe failed";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    std::string result = "could not become nobody";
    if (::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0)) result = body();
    [[maybe_unused]] const auto written = ::write(pipe[1], result.data(), result.size());
    ::_exit(0);
  }
  ::close(pipe[1]);
  std::string result;
  char buffer[512];
  ssize_t got = 0;
  while ((got = ::read(pipe[0], buffer, sizeof buffer)) > 0) result.append(buffer, static_cast<std::size_t>(got));
  ::close(pipe[0]);
  ::waitpid(child, nullptr, 0);
  return result;
}

TEST(FileSteps, AStepThisUserMayNotTakeSaysSoAndChangesNothing) {
  const FileWorld world;
  world.file("Downloads/report.pdf", "pdf");
  for (const auto& open : {world.root(), world.home(), world / "Downloads"}) fs::permissions(open, fs::perms(0777));
  fs::permissions(world / "Documents", fs::perms(0555));
  const std::string message = asNobody([&] {
    try {
      FileSteps::run({step(FileStep::Move{world / "Downloads/report.pdf", world / "Documents/report.pdf"},
                           Change::Kind::moved, "Move report.pdf to Documents")},
                     world.context());
    } catch (const ToolFailure& failure) {
      return failure.message;
    }
    return std::string("moved");
  });
  EXPECT_EQ(message,
            "Could not move report.pdf to Documents: this Mac did not allow it. Permission denied. Tell the user which "
            "item needs permission. Nothing was changed.");
  EXPECT_EQ(contentsOf(world / "Downloads/report.pdf"), "pdf");
}

TEST(FileSteps, WordsForWhatATakeBackLeft) {
  using TakeBack = FileSteps::TakeBack;
  EXPECT_EQ(FileSteps::leftOver(TakeBack{TakeBack::RemoveOwn{"/h/a", TakeBack::RemoveOwn::What::copy}}),
            "/h/a was created and is still there");
  EXPECT_EQ(FileSteps::leftOver(TakeBack{TakeBack::Move{"/h/b", "/h/a"}}), "an item is now at /h/b");
  EXPECT_EQ(FileSteps::leftOver(TakeBack{TakeBack::Untrash{"/T/a 2.txt", "/h/a.txt"}}),
            "a.txt is in the Trash at /T/a 2.txt");
}

}  // namespace
}  // namespace ostrin::tools
