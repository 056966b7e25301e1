#include "OstrinEgress/Updates/UpdateArchive.hpp"

#include "../Platform/TemporaryFolder.hpp"
#include "UpdateFixtures.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace ostrin::egress {
namespace {

TEST(UpdateArchive, ReadsBackWhatWasWritten) {
  const std::vector<ArchiveEntry> entries = {folderEntry("a"), fileEntry("a/b", "bytes\nwith end\n", 0755),
                                             fileEntry("top", "")};
  EXPECT_EQ(readArchive(writeArchive(entries)), entries);
}

TEST(UpdateArchive, RefusesUnsafeOrDamagedArchives) {
  const std::string good = writeArchive({folderEntry("a"), fileEntry("a/b", "x")});
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"absolute path", writeArchive({fileEntry("/etc/x", "x")})},
      {"parent piece", writeArchive({folderEntry("a"), fileEntry("a/../../x", "x")})},
      {"dot piece", writeArchive({folderEntry("a"), fileEntry("a/./x", "x")})},
      {"empty piece", writeArchive({folderEntry("a"), fileEntry("a//x", "x")})},
      {"parent not declared", writeArchive({fileEntry("a/b", "x")})},
      {"same path twice", writeArchive({fileEntry("a", "x"), fileEntry("a", "y")})},
      {"set-user-id bit", "OSTRIN-UPDATE-ARCHIVE 1\nf 4755 1 1\nax" + std::string("end\n")},
      {"a link kind", "OSTRIN-UPDATE-ARCHIVE 1\nl 777 4 1\na/etc" + std::string("end\n")},
      {"size beyond the end", "OSTRIN-UPDATE-ARCHIVE 1\nf 644 999 1\nax" + std::string("end\n")},
      {"cut short", good.substr(0, good.size() - 2)},
      {"bytes after the end", good + "x"},
      {"another format", "PK\x03\x04"},
  };
  platform::TemporaryFolder folder;
  for (const Case& c : cases) {
    EXPECT_EQ(readArchive(c.bytes), std::nullopt) << c.name;
    EXPECT_FALSE(unpackArchive(c.bytes, folder.path())) << c.name;
    EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << c.name;
  }
}

TEST(UpdateArchive, UnpacksWithoutFollowingALinkAlreadyThere) {
  platform::TemporaryFolder folder;
  platform::TemporaryFolder elsewhere;
  std::filesystem::create_symlink(elsewhere.path(), folder.path() + "/a");
  EXPECT_FALSE(unpackArchive(writeArchive({folderEntry("a"), fileEntry("a/b", "x")}), folder.path()));
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));

  platform::TemporaryFolder fresh;
  ASSERT_TRUE(unpackArchive(writeArchive({folderEntry("a"), fileEntry("a/b", "x", 0600)}), fresh.path()));
  EXPECT_EQ(std::filesystem::status(fresh.path() + "/a/b").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
}  // namespace ostrin::egress
