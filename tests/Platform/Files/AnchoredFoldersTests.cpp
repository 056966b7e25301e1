#include "Platform/Files/AnchoredFolders.hpp"
#include "TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>

namespace ostrin::platform {
namespace {

namespace fs = std::filesystem;

// The real folder an open descriptor stands for.
std::string pathOf(const FileDescriptor& folder) {
  return fs::read_symlink("/proc/self/fd/" + std::to_string(folder.get())).string();
}

TEST(AnchoredFolders, ReachFoldersBelowTheirAnchorOnly) {
  struct Case {
    const char* name;
    // Lays out the items below the allowed folder; returns the path asked for.
    std::function<std::string(const TemporaryFolder&)> path;
    int error;
  };
  const Case cases[] = {
      {"the anchor itself", [](const TemporaryFolder& f) { return f / "Allowed"; }, 0},
      {"a folder below it", [](const TemporaryFolder& f) { return f.folder("Allowed/a/b"); }, 0},
      {"a folder swapped for a link to outside",
       [](const TemporaryFolder& f) {
         fs::create_symlink(f.folder("Outside"), f / "Allowed/a");
         return f / "Allowed/a";
       },
       ELOOP},
      {"a link on the way, even to inside",
       [](const TemporaryFolder& f) {
         f.folder("Allowed/real/b");
         fs::create_symlink(f / "Allowed/real", f / "Allowed/link");
         return f / "Allowed/link/b";
       },
       ELOOP},
      {"outside every anchor", [](const TemporaryFolder& f) { return f.folder("Outside"); }, EACCES},
      {"a sibling whose name starts like the anchor", [](const TemporaryFolder& f) { return f.folder("Allowed2"); },
       EACCES},
      {"a missing folder", [](const TemporaryFolder& f) { return f / "Allowed/missing"; }, ENOENT},
      {"a file", [](const TemporaryFolder& f) { return f.file("Allowed/a.txt"); }, ENOTDIR},
  };
  for (const auto& c : cases) {
    const TemporaryFolder folder;
    const std::string anchor = folder.folder("Allowed");
    const std::string path = c.path(folder);
    const AnchoredFolder opened = openFolder({folder / "Other", anchor}, path);
    EXPECT_EQ(opened.error, c.error) << c.name;
    if (c.error == 0) {
      EXPECT_EQ(pathOf(opened.folder), path) << c.name;
    } else {
      EXPECT_FALSE(opened.folder.isOpen()) << c.name;
    }
  }
}

TEST(AnchoredFolders, TheParentIsOpenedAndTheLastNameLeftToTheCaller) {
  const TemporaryFolder folder;
  const std::string anchor = folder.folder("Allowed");
  // The last component may itself be a link: the caller acts on the link.
  fs::create_symlink("/etc", anchor + "/link");
  const AnchoredFolder parent = openParent({anchor}, anchor + "/link");
  ASSERT_EQ(parent.error, 0);
  EXPECT_EQ(parent.name, "link");
  struct stat facts {};
  ASSERT_EQ(::fstatat(parent.folder.get(), parent.name.c_str(), &facts, AT_SYMLINK_NOFOLLOW), 0);
  EXPECT_TRUE(S_ISLNK(facts.st_mode));
  EXPECT_EQ(openParent({anchor}, "/").error, EINVAL);
}

TEST(AnchoredFolders, WithoutAnchorsThePathIsTakenAsItStands) {
  const TemporaryFolder folder;
  fs::create_symlink(folder.folder("real"), folder / "link");
  const AnchoredFolder opened = openFolder({}, folder / "link");
  ASSERT_EQ(opened.error, 0);
  EXPECT_EQ(pathOf(opened.folder), folder / "real");
}

TEST(AnchoredFolders, LiesWithinComparesWholeComponents) {
  EXPECT_TRUE(liesWithin("/a/b", "/a"));
  EXPECT_TRUE(liesWithin("/a", "/a"));
  EXPECT_FALSE(liesWithin("/ab", "/a"));
  EXPECT_TRUE(liesWithin("/anything", "/"));
  EXPECT_FALSE(liesWithin("/a", "/a/b"));
}

}  // namespace
}  // namespace ostrin::platform
