#include "OstrinEngine/Kernel/JournalStoring.hpp"
#include "EngineFixtures.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace ostrin::engine {
namespace {

namespace fs = std::filesystem;

unsigned permissionsOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

const UUID run = *UUID::fromString("0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");

TEST(FileJournal, WritesTheStepsAsSortedCompactJSONNamedByTheRunInAnOwnerOnlyFolder) {
  TemporaryFolder temp;
  const std::string folder = temp.path() + "/support/Undo";
  FileJournal journal(folder);
  journal.save(run, {{UndoStep::Move{"/Users/ana/b.txt", "/Users/ana/a.txt"}},
                     {UndoStep::Domain{{"settings", "Dark Mode back off.", JSONValue::object({{"z", 1}, {"a", "x/y"}})}}}});

  const std::string file = folder + "/0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D.json";
  EXPECT_EQ(contentsOf(file),
            R"([{"move":{"from":"/Users/ana/b.txt","to":"/Users/ana/a.txt"}},)"
            R"({"domain":{"_0":{"domain":"settings","payload":{"a":"x/y","z":1},"summary":"Dark Mode back off."}}}])");
  EXPECT_EQ(permissionsOf(file), 0600u);
  EXPECT_EQ(permissionsOf(folder), 0700u);
  EXPECT_EQ(permissionsOf(temp.path() + "/support"), 0700u);
  // Nothing but the journal is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST(FileJournal, ReadsBackWhatItWrote) {
  TemporaryFolder temp;
  FileJournal journal(temp.path());
  const std::vector<UndoStep> steps{{UndoStep::Remove{"/tmp/made"}}, {UndoStep::Untrash{"/t/x", "/h/x"}}};
  journal.save(run, steps);
  EXPECT_EQ(journal.load(run), steps);
  EXPECT_EQ(journal.load(UUID::random()), std::nullopt);
}

TEST(FileJournal, ReplacesWiderPermissionsOfAnEarlierFile) {
  TemporaryFolder temp;
  FileJournal journal(temp.path());
  writeFile(journal.pathOf(run), "[]");
  ::chmod(journal.pathOf(run).c_str(), 0644);
  journal.save(run, {{UndoStep::Remove{"/a"}}});
  EXPECT_EQ(permissionsOf(journal.pathOf(run)), 0600u);
}

TEST(FileJournal, SavingNoStepsRemovesTheFileAndMakesNoFolder) {
  TemporaryFolder temp;
  FileJournal journal(temp.path() + "/never/made");
  journal.save(run, {});
  EXPECT_FALSE(fs::exists(temp.path() + "/never"));

  FileJournal kept(temp.path());
  kept.save(run, {{UndoStep::Remove{"/a"}}});
  kept.save(run, {});
  EXPECT_FALSE(fs::exists(kept.pathOf(run)));
}

TEST(FileJournal, CountsWhatDoesNotDecodeAsNoJournal) {
  TemporaryFolder temp;
  FileJournal journal(temp.path());
  for (const std::string text : {R"({"move":{"from":"a","to":"b"}})", R"([{"vanish":{"path":"a"}}])", "[", "",
                                 R"([{"remove":{"path":"a"},"move":{"from":"a","to":"b"}}])"}) {
    writeFile(journal.pathOf(run), text);
    EXPECT_EQ(journal.load(run), std::nullopt) << text;
  }
}

TEST(FileJournal, FailsWhenTheFolderCannotBeMadeAndKeepsTheOldJournal) {
  TemporaryFolder temp;
  writeFile(temp.path() + "/blocker", "a file where the folder should be");
  FileJournal blocked(temp.path() + "/blocker/Undo");
  EXPECT_ANY_THROW(blocked.save(run, {{UndoStep::Remove{"/a"}}}));

  FileJournal journal(temp.path());
  journal.save(run, {{UndoStep::Remove{"/a"}}});
  // Text that is not UTF-8 cannot be stored.
  EXPECT_ANY_THROW(journal.save(run, {{UndoStep::Remove{"/\xff"}}}));
  EXPECT_EQ(journal.load(run), (std::vector<UndoStep>{{UndoStep::Remove{"/a"}}}));
}

TEST(FileJournal, LetsOneClaimOnPuttingARunBackAtATimeAndLeavesNoLockBehind) {
  TemporaryFolder temp;
  // Two stores over one folder stand for two processes.
  FileJournal journal(temp.path()), other(temp.path());
  auto first = journal.claimPutBack(run);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(journal.claimPutBack(run), nullptr);
  EXPECT_EQ(other.claimPutBack(run), nullptr);
  EXPECT_NE(other.claimPutBack(UUID::random()), nullptr);
  first.reset();
  EXPECT_NE(other.claimPutBack(run), nullptr);
  EXPECT_TRUE(fs::is_empty(temp.path()));

  // Where the folder was never made there is no journal to share, and the
  // claim makes no folder.
  EXPECT_NE(FileJournal(temp.path() + "/Undo").claimPutBack(run), nullptr);
  EXPECT_FALSE(fs::exists(temp.path() + "/Undo"));
}

TEST(NoJournal, KeepsNothing) {
  NoJournal journal;
  journal.save(run, {{UndoStep::Remove{"/a"}}});
  EXPECT_EQ(journal.load(run), std::nullopt);
}

}  // namespace
}  // namespace ostrin::engine
