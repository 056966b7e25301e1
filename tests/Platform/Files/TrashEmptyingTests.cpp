#include "Platform/Files/TrashEmptying.hpp"
#include "TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace ostrin::platform {
namespace {

namespace fs = std::filesystem;

TEST(TrashEmptying, CountsTheTopLevelAndEmptiesItForGood) {
  TemporaryFolder trash;
  trash.file("files/report.pdf", std::string(5000, 'x'));
  trash.file("files/Old/notes.txt", "notes");
  trash.file("info/report.pdf.trashinfo", "[Trash Info]\n");
  trash.file("info/Old.trashinfo", "[Trash Info]\n");
  const auto count = countTrash(trash.path());
  ASSERT_TRUE(count.has_value());
  EXPECT_EQ(count->items, 2);
  EXPECT_GT(count->bytes, 0);

  EXPECT_EQ(emptyTrashFolder(trash.path()), 0);
  EXPECT_EQ(countTrash(trash.path())->items, 0);
  EXPECT_TRUE(fs::is_empty(trash.path() + "/info"));
  EXPECT_EQ(countTrash(trash.path() + "/none")->items, 0);
}

TEST(TrashEmptying, NeverFollowsALinkOutOfTheTrash) {
  TemporaryFolder trash;
  TemporaryFolder outside;
  const std::string kept = outside.file("Keep/precious.txt", "keep me");
  trash.folder("files");
  fs::create_directory_symlink(outside.path() + "/Keep", trash.path() + "/files/link");
  EXPECT_EQ(emptyTrashFolder(trash.path()), 0);
  EXPECT_TRUE(fs::exists(kept));
  EXPECT_FALSE(fs::exists(fs::symlink_status(trash.path() + "/files/link")));

  // A Trash whose "files" is itself a link is not emptied through it.
  fs::remove_all(trash.path() + "/files");
  fs::create_directory_symlink(outside.path() + "/Keep", trash.path() + "/files");
  EXPECT_NE(emptyTrashFolder(trash.path()), 0);
  EXPECT_TRUE(fs::exists(kept));
}

}  // namespace
}  // namespace ostrin::platform
