#include "Platform/Files/ExclusiveRename.hpp"
#include "Platform/Files/AnchoredFolders.hpp"
#include "TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace ostrin::platform {
namespace {

namespace fs = std::filesystem;

// Every way of renaming must keep the same promise: the kernel's no-replace
// flag and the linking way of file systems without it, by path or through
// open folders.
class ExclusiveRename : public testing::TestWithParam<int (*)(const std::string&, const std::string&)> {};

TEST_P(ExclusiveRename, NeverReplacesAnItem) {
  const auto rename = GetParam();
  struct Case {
    const char* name;
    // Lays out the items; returns the target path.
    std::function<std::string(const TemporaryFolder&)> target;
    int error;
  };
  const Case cases[] = {
      {"free name", [](const TemporaryFolder& f) { return f / "b.txt"; }, 0},
      {"free name in another folder", [](const TemporaryFolder& f) { return f.folder("Sub") + "/a.txt"; }, 0},
      {"existing file", [](const TemporaryFolder& f) { return f.file("b.txt", "other"); }, EEXIST},
      {"existing folder", [](const TemporaryFolder& f) { return f.folder("b"); }, EEXIST},
      {"dangling link",
       [](const TemporaryFolder& f) {
         fs::create_symlink(f / "nowhere", f / "b.txt");
         return f / "b.txt";
       },
       EEXIST},
      // rename(2) does nothing and succeeds for two names of one file.
      {"hard link of the source",
       [](const TemporaryFolder& f) {
         fs::create_hard_link(f / "a.txt", f / "b.txt");
         return f / "b.txt";
       },
       EEXIST},
      {"the source itself", [](const TemporaryFolder& f) { return f / "a.txt"; }, EEXIST},
  };
  for (const auto& c : cases) {
    const TemporaryFolder folder;
    const std::string source = folder.file("a.txt", "source");
    const std::string target = c.target(folder);
    const bool targetWasThere = fs::exists(fs::symlink_status(target));
    const std::string targetContents = fs::is_regular_file(target) ? contentsOf(target) : "";
    EXPECT_EQ(rename(source, target), c.error) << c.name;
    if (c.error == 0) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(source))) << c.name;
      EXPECT_EQ(contentsOf(target), "source") << c.name;
    } else {
      EXPECT_EQ(contentsOf(source), "source") << c.name;
      EXPECT_EQ(fs::exists(fs::symlink_status(target)), targetWasThere) << c.name;
      if (fs::is_regular_file(target)) {
        EXPECT_EQ(contentsOf(target), targetContents) << c.name;
      }
    }
  }
}

TEST_P(ExclusiveRename, PassesOnTheSystemsError) {
  const auto rename = GetParam();
  const TemporaryFolder folder;
  EXPECT_EQ(rename(folder / "missing.txt", folder / "b.txt"), ENOENT);
  const std::string source = folder.file("a.txt");
  EXPECT_EQ(rename(source, folder / "no such folder/a.txt"), ENOENT);
  EXPECT_TRUE(fs::exists(source));
}

int throughFolders(int (*rename)(int, const std::string&, int, const std::string&), const std::string& from,
                   const std::string& to) {
  const AnchoredFolder source = openParent({}, from);
  const AnchoredFolder target = openParent({}, to);
  if (source.error != 0) return source.error;
  if (target.error != 0) return target.error;
  return rename(source.folder.get(), source.name, target.folder.get(), target.name);
}

int renameThroughFolders(const std::string& from, const std::string& to) {
  return throughFolders(&renameExclusiveAt, from, to);
}

int linkThroughFolders(const std::string& from, const std::string& to) {
  return throughFolders(&renameByLinkingAt, from, to);
}

constexpr const char* wayNames[] = {"NoReplaceFlag", "ByLinking", "ThroughFolders", "ByLinkingThroughFolders"};

INSTANTIATE_TEST_SUITE_P(Ways, ExclusiveRename,
                         testing::Values(&renameExclusive, &renameByLinking, &renameThroughFolders,
                                         &linkThroughFolders),
                         [](const auto& info) { return std::string(wayNames[info.index]); });

// Where the file system refuses the no-replace flag, only a regular file can
// be moved without a look that another program could overtake; a folder or a
// link stays where it is, and an item at the target refuses as always.
TEST(ExclusiveRenameByLinking, MovesOnlyRegularFilesAndSaysWhyForTheRest) {
  struct Case {
    const char* name;
    // Lays out the source; returns its path.
    std::function<std::string(const TemporaryFolder&)> source;
    bool targetTaken;
    int error;
  };
  const Case cases[] = {
      {"file", [](const TemporaryFolder& f) { return f.file("a.txt", "a"); }, false, 0},
      {"file onto a taken name", [](const TemporaryFolder& f) { return f.file("a.txt", "a"); }, true, EEXIST},
      {"folder", [](const TemporaryFolder& f) { return f.folder("a"); }, false, renameRefusedError},
      {"folder onto a taken name", [](const TemporaryFolder& f) { return f.folder("a"); }, true, EEXIST},
      {"link", [](const TemporaryFolder& f) { return makeLinkAt(f / "a", f / "elsewhere"); }, false,
       renameRefusedError},
  };
  for (const auto& c : cases) {
    const TemporaryFolder folder;
    const std::string source = c.source(folder);
    if (c.targetTaken) folder.file("b", "theirs");
    const auto before = fs::symlink_status(source).type();
    EXPECT_EQ(renameByLinking(source, folder / "b"), c.error) << c.name;
    if (c.error == 0) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(source))) << c.name;
      EXPECT_EQ(contentsOf(folder / "b"), "a") << c.name;
      EXPECT_EQ(fs::hard_link_count(folder / "b"), 1u) << c.name;
    } else {
      EXPECT_EQ(fs::symlink_status(source).type(), before) << c.name;
      if (c.targetTaken) EXPECT_EQ(contentsOf(folder / "b"), "theirs") << c.name;
      else EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "b"))) << c.name;
    }
  }
}

}  // namespace
}  // namespace ostrin::platform
