#include "Platform/Files/AnchoredFolders.hpp"
#include "Platform/Files/DesktopTrash.hpp"
#include "TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>

namespace ostrin::platform {
namespace {

namespace fs = std::filesystem;

// The naming the tools use: "name", then "base 2.ext", "base 3.ext"…
std::function<std::string(int)> numbered(const std::string& base, const std::string& extension) {
  return [=](int n) {
    const std::string dot = extension.empty() ? "" : "." + extension;
    return n == 1 ? base + dot : base + " " + std::to_string(n) + dot;
  };
}

DesktopTrash::Trashed trashItem(const DesktopTrash& trash, const std::string& path,
                                const std::function<std::string(int)>& candidate) {
  const AnchoredFolder parent = openParent({}, path);
  return trash.trash(parent.folder.get(), parent.name, path, candidate, std::chrono::system_clock::now());
}

TEST(DesktopTrash, AnItemGoesToFilesWithItsRecordInInfo) {
  const TemporaryFolder folder;
  const DesktopTrash trash(folder / "Data/Trash");
  const std::string item = folder.file("Docs/my report%.pdf", "pdf");
  const auto trashed = trashItem(trash, item, numbered("my report%", "pdf"));
  ASSERT_EQ(trashed.error, 0);
  EXPECT_EQ(trashed.path, folder / "Data/Trash/files/my report%.pdf");
  EXPECT_EQ(contentsOf(trashed.path), "pdf");
  EXPECT_FALSE(fs::exists(item));
  const std::string record = contentsOf(folder / "Data/Trash/info/my report%.pdf.trashinfo");
  const std::string encoded = "Path=" + folder.path() + "/Docs/my%20report%25.pdf\n";
  EXPECT_EQ(record.rfind("[Trash Info]\n", 0), 0u) << record;
  EXPECT_NE(record.find(encoded), std::string::npos) << record;
  EXPECT_NE(record.find("DeletionDate="), std::string::npos) << record;
}

TEST(DesktopTrash, TakenNamesAreSkippedWhetherTheItemOrOnlyItsRecordIsThere) {
  const TemporaryFolder folder;
  const DesktopTrash trash(folder / "Trash");
  folder.file("Trash/files/report.pdf", "old one");
  folder.file("Trash/info/report 2.pdf.trashinfo", "a record without its item");
  folder.folder("Trash/files/photos.2024");
  struct Case {
    std::string item;
    std::function<std::string(int)> candidate;
    std::string lands;
  };
  const Case cases[] = {
      {folder.file("A/report.pdf", "new"), numbered("report", "pdf"), "report 3.pdf"},
      {folder.folder("A/photos.2024"), numbered("photos", "2024"), "photos 2.2024"},
  };
  for (const auto& c : cases) {
    const auto trashed = trashItem(trash, c.item, c.candidate);
    ASSERT_EQ(trashed.error, 0) << c.lands;
    EXPECT_EQ(trashed.path, folder / ("Trash/files/" + c.lands));
    EXPECT_TRUE(fs::exists(folder / ("Trash/info/" + c.lands + ".trashinfo")));
  }
  EXPECT_EQ(contentsOf(folder / "Trash/files/report.pdf"), "old one");
}

TEST(DesktopTrash, OnlyItemsInsideARealFilesFolderAreHeld) {
  const TemporaryFolder folder;
  const DesktopTrash trash(folder / "Trash");
  const std::string files = folder / "Trash/files";
  EXPECT_EQ(trash.filesFolderHolding(files + "/a.txt"), files);
  EXPECT_EQ(trash.filesFolderHolding(files + "/a/b.txt"), files);
  EXPECT_EQ(trash.filesFolderHolding(files), std::nullopt);
  EXPECT_EQ(trash.filesFolderHolding(folder / "Trash/info/a.txt"), std::nullopt);
  EXPECT_EQ(trash.filesFolderHolding(folder / "Trash/filesx/a.txt"), std::nullopt);
  // A folder merely named like a mount's trash, not at the top of a mount.
  folder.folder("Docs/.Trash-" + std::to_string(::geteuid()) + "/files");
  EXPECT_EQ(trash.filesFolderHolding(folder / ("Docs/.Trash-" + std::to_string(::geteuid()) + "/files/a")),
            std::nullopt);
  EXPECT_EQ(trash.filesFolderHolding(folder / "Docs/.TrashOld/files/a"), std::nullopt);
}

TEST(DesktopTrash, ForgettingRemovesOnlyTheRecordOfAnItemThatLeft) {
  const TemporaryFolder folder;
  const DesktopTrash trash(folder / "Trash");
  const auto trashed = trashItem(trash, folder.file("a.txt", "a"), numbered("a", "txt"));
  ASSERT_EQ(trashed.error, 0);
  fs::rename(trashed.path, folder / "a.txt");
  trash.forget(trashed.path);
  EXPECT_FALSE(fs::exists(folder / "Trash/info/a.txt.trashinfo"));
  EXPECT_TRUE(fs::exists(folder / "a.txt"));
}

TEST(DesktopTrash, TheHomeTrashFollowsXdgDataHome) {
  const char* saved = std::getenv("XDG_DATA_HOME");
  const std::string before = saved ? saved : "";
  ::setenv("XDG_DATA_HOME", "/data/here", 1);
  EXPECT_EQ(DesktopTrash::homeTrashFolder(), "/data/here/Trash");
  // A relative value is not to be used.
  ::setenv("XDG_DATA_HOME", "relative", 1);
  EXPECT_EQ(DesktopTrash::homeTrashFolder(), std::string(std::getenv("HOME")) + "/.local/share/Trash");
  if (saved) ::setenv("XDG_DATA_HOME", before.c_str(), 1);
  else ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace ostrin::platform
