#include "Platform/Files/AnchoredFolders.hpp"
#include "Platform/Files/ItemTrees.hpp"
#include "OtherDisk.hpp"
#include "TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <vector>

namespace ostrin::platform {
namespace {

namespace fs = std::filesystem;

// Every entry below a folder: its kind, mode and contents (a link's target).
std::map<std::string, std::string> snapshot(const std::string& root) {
  std::map<std::string, std::string> entries;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string relative = it->path().lexically_relative(root).string();
    struct stat facts {};
    ::lstat(it->path().c_str(), &facts);
    std::string described = std::to_string(facts.st_mode);
    if (it->is_symlink()) described += " -> " + fs::read_symlink(it->path()).string();
    else if (it->is_regular_file()) described += " " + contentsOf(it->path().string());
    entries[relative] = described;
  }
  return entries;
}

void layOutTree(const TemporaryFolder& folder) {
  folder.file("Tree/a.txt", "alpha");
  folder.file("Tree/Sub/b.bin", std::string("\0\1\2", 3));
  folder.folder("Tree/Empty");
  fs::permissions(folder / "Tree/Sub/b.bin", fs::perms::owner_read | fs::perms::group_read);
  fs::permissions(folder / "Tree/Empty", fs::perms::owner_all);
  fs::create_symlink("../a.txt", folder / "Tree/Sub/link");
  fs::create_symlink(folder.folder("Outside"), folder / "Tree/out");
  folder.file("Outside/keep.txt", "keep");
}

struct OpenedParent {
  AnchoredFolder parent;
  explicit OpenedParent(const std::string& path) : parent(openParent({}, path)) {}
  int fd() const { return parent.folder.get(); }
  const std::string& name() const { return parent.name; }
};

TEST(ItemTrees, ACopyKeepsContentsModesAndLinksAsLinks) {
  const TemporaryFolder folder;
  layOutTree(folder);
  const OtherDiskFolder disk(folder.path());
  std::vector<std::string> copies{folder / "Copy"};
  if (disk.path()) copies.push_back(*disk.path() + "/Copy");
  for (const std::string& copy : copies) {
    SCOPED_TRACE(copy);
    const OpenedParent from(folder / "Tree");
    const OpenedParent to(copy);
    const TreeOutcome outcome = copyItem(from.fd(), from.name(), to.fd(), to.name());
    ASSERT_EQ(outcome.error, 0) << outcome.where;
    EXPECT_EQ(snapshot(copy), snapshot(folder / "Tree"));
    // The link to outside was copied as a link, not followed.
    EXPECT_TRUE(fs::is_symlink(copy + "/out"));
  }
  OSTRIN_NEEDS_OTHER_DISK(disk);
}

TEST(ItemTrees, ACopyNeverReplacesAndRefusesSpecialFiles) {
  const TemporaryFolder folder;
  folder.file("a.txt", "new");
  folder.file("b.txt", "old");
  const OpenedParent from(folder / "a.txt");
  const OpenedParent to(folder / "b.txt");
  EXPECT_EQ(copyItem(from.fd(), from.name(), to.fd(), to.name()).error, EEXIST);
  EXPECT_EQ(contentsOf(folder / "b.txt"), "old");

  folder.folder("Box");
  ASSERT_EQ(::mkfifo((folder / "Box/pipe").c_str(), 0600), 0);
  const OpenedParent box(folder / "Box");
  const OpenedParent copy(folder / "BoxCopy");
  const TreeOutcome outcome = copyItem(box.fd(), box.name(), copy.fd(), copy.name());
  EXPECT_EQ(outcome.error, specialFileError);
  EXPECT_EQ(outcome.where, "pipe");
}

TEST(ItemTrees, RemovingAFolderNeverFollowsALinkOut) {
  const TemporaryFolder folder;
  layOutTree(folder);
  const OpenedParent tree(folder / "Tree");
  ASSERT_EQ(removeItem(tree.fd(), tree.name()).error, 0);
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "Tree")));
  EXPECT_EQ(contentsOf(folder / "Outside/keep.txt"), "keep");
}

TEST(ItemTrees, AWalkVisitsFoldersBeforeWhatTheyHoldAndCanSkipOrStop) {
  const TemporaryFolder folder;
  layOutTree(folder);
  const OpenedParent tree(folder / "Tree");
  std::vector<std::string> seen;
  walkBelow(tree.fd(), tree.name(), [&](const std::string& relative, const struct stat& facts) {
    seen.push_back(relative);
    return S_ISDIR(facts.st_mode) ? WalkStep::skipBelow : WalkStep::goOn;
  });
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"Empty", "Sub", "a.txt", "out"}));

  std::vector<std::string> all;
  walkBelow(tree.fd(), tree.name(), [&](const std::string& relative, const struct stat&) {
    all.push_back(relative);
    return WalkStep::goOn;
  });
  const auto sub = std::find(all.begin(), all.end(), "Sub");
  const auto inside = std::find(all.begin(), all.end(), "Sub/b.bin");
  ASSERT_NE(inside, all.end());
  EXPECT_LT(sub, inside);

  int visited = 0;
  walkBelow(tree.fd(), tree.name(), [&](const std::string&, const struct stat&) {
    ++visited;
    return WalkStep::stop;
  });
  EXPECT_EQ(visited, 1);
}

void lock(const std::string& path) {
  const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  int flags = 0;
  ::ioctl(file, FS_IOC_GETFLAGS, &flags);
  flags |= FS_IMMUTABLE_FL;
  ::ioctl(file, FS_IOC_SETFLAGS, &flags);
  ::close(file);
}

TEST(ItemTrees, ALockedItemIsSeenAndCanBeUnlockedForRemoval) {
  const TemporaryFolder folder;
  folder.file("Made/inner/a.txt", "x");
  lock(folder / "Made/inner/a.txt");
  const OpenedParent inner(folder / "Made/inner/a.txt");
  if (!isLocked(inner.fd(), inner.name())) GTEST_SKIP() << "this file system or user cannot lock files";
  const OpenedParent made(folder / "Made");
  EXPECT_FALSE(isLocked(made.fd(), made.name()));
  EXPECT_NE(removeItem(made.fd(), made.name()).error, 0);
  unlockItem(made.fd(), made.name());
  EXPECT_FALSE(isLocked(inner.fd(), inner.name()));
  EXPECT_EQ(removeItem(made.fd(), made.name()).error, 0);
}

}  // namespace
}  // namespace ostrin::platform
