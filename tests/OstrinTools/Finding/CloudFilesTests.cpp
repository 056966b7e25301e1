#include "FileTree.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Finding/CloudFiles.hpp"
#include "OstrinTools/Finding/PathDoor.hpp"
#include "Platform/Files/DatalessFiles.hpp"

#include <gtest/gtest.h>

#include <set>

namespace ostrin::tools {
namespace {

class CloudFilesTest : public ::testing::Test {
 protected:
  CloudFilesTest()
      : probe([this](const std::string& path) { return placeholders.contains(path); }), door(tree.scope()) {}

  std::string refusal(const std::string& path, bool isFolder, const CloudFiles& cloud = CloudFiles::standard()) const {
    try {
      cloud.refusePlaceholders(path, isFolder, false, door, "Moving");
    } catch (const ToolFailure& failure) {
      EXPECT_EQ(failure.kind, ToolFailure::Kind::precondition);
      return failure.message;
    }
    return "";
  }

  FileTree tree;
  std::set<std::string> placeholders;
  platform::ScopedDatalessProbe probe;
  PathDoor door;
};

TEST_F(CloudFilesTest, RefusesPlaceholdersAndFoldersThatHoldThem) {
  const std::string file = tree.file("Documents/remote.pdf");
  const std::string folder = tree.folder("Documents/Remote");
  const std::string deep = tree.file("Documents/Project/a/b/c.txt");
  placeholders = {file, folder, deep};
  EXPECT_TRUE(CloudFiles::isPlaceholderOnDisk(file));
  EXPECT_FALSE(CloudFiles::isPlaceholderOnDisk(tree / "Documents/missing"));
  EXPECT_EQ(refusal(file, false),
            "Documents/remote.pdf is in iCloud and not on this Mac. Moving it would make the Mac download it, and "
            "Ostrin never downloads anything without it showing in the network ledger, so nothing was done. Tell the "
            "user to download it first in Finder (Download Now), then ask again.");
  EXPECT_EQ(refusal(folder, true),
            "Documents/Remote is in iCloud and not on this Mac. Moving them would make the Mac download them, and "
            "Ostrin never downloads anything without it showing in the network ledger, so nothing was done. Tell the "
            "user to download them first in Finder (Download Now), then ask again.");
  EXPECT_EQ(refusal(tree / "Documents/Project", true),
            "Documents/Project holds items that are in iCloud and not on this Mac (Documents/Project/a/b/c.txt is "
            "one). Moving them would make the Mac download them, and Ostrin never downloads anything without it "
            "showing in the network ledger, so nothing was done. Tell the user to download them first in Finder "
            "(Download Now), then ask again.");
  EXPECT_EQ(refusal(tree / "Documents/missing", false), "");
  // A link to a folder is looked at itself, not what it leads to.
  const std::string link = tree.link("Documents/to-project", tree / "Documents/Project");
  EXPECT_EQ(CloudFiles::standard().findPlaceholder(link, true, true).kind, CloudFiles::Found::Kind::none);
}

TEST_F(CloudFilesTest, ALargeFolderIsCheckedOnlyWhereThePlaceholdersCanBe) {
  CloudFiles cloud = CloudFiles::standard();
  cloud.walkLimit = 1000;
  for (int i = 0; i < 1001; ++i) tree.file("Documents/Many/" + std::to_string(i));
  tree.file("Documents/Many/zz-last");
  placeholders = {};
  EXPECT_EQ(refusal(tree / "Documents/Many", true, cloud), "");
  const std::string iCloud = tree.folder("Documents/Library/Mobile Documents/Many");
  for (int i = 0; i < 1001; ++i) tree.file("Documents/Library/Mobile Documents/Many/" + std::to_string(i));
  EXPECT_EQ(refusal(iCloud, true, cloud),
            "Documents/Library/Mobile Documents/Many holds more than 1,000 items, more than Ostrin checks in one go "
            "for items that are in iCloud and not on this Mac. Moving one of those would make the Mac download it "
            "with nothing in the network ledger, so nothing was done. Do it in parts: name the folders inside "
            "Documents/Library/Mobile Documents/Many one at a time.");
}

}  // namespace
}  // namespace ostrin::tools
