#include "OstrinEngine/Answers/StorageAnswer.hpp"
#include "OstrinSpec/Files/StorageOverview.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

constexpr std::uint64_t GB = 1'000'000'000;

StorageCategoryInfo category(std::string id, std::string title, StorageSafety safety, std::uint64_t bytes,
                             std::uint64_t ready = 0, bool ownTool = false) {
  StorageCategoryInfo info;
  info.id = std::move(id);
  info.title = std::move(title);
  info.safety = safety;
  info.bytes = bytes;
  info.readyBytes = ready;
  info.byItsOwnTool = ownTool;
  return info;
}

StorageOverview overview(std::uint64_t available, std::uint64_t total, std::vector<StorageCategoryInfo> categories,
                         bool fullDiskAccess = true) {
  StorageOverview made;
  made.volumeAvailable = available;
  made.volumeTotal = total;
  made.categories = std::move(categories);
  made.hasFullDiskAccess = fullDiskAccess;
  return made;
}

TEST(FileSizeText, WritesDecimalMultiplesInTheFileStyle) {
  const std::pair<std::uint64_t, const char*> cases[] = {
      {0, "Zero KB"},         {1, "1 byte"},         {999, "999 bytes"},    {1000, "1 KB"},
      {345'600, "346 KB"},    {999'999, "1 MB"},     {1'250'000, "1.3 MB"}, {12'345'678'900, "12.35 GB"},
      {12'300'000'000, "12.3 GB"}, {2 * GB, "2 GB"}, {1'500'000'000'000, "1.5 TB"},
      {18'446'744'073'709'551'615ULL, "9.22 EB"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(fileSizeText(bytes), text) << bytes;
}

TEST(StorageAnswer, SafeToFreeListsTheFreeableCategories) {
  using S = StorageSafety;
  const auto five = overview(100 * GB, 500 * GB,
                             {category("a_cache", "A", S::regenerable, 5 * GB, 5 * GB),
                              category("b_cache", "B", S::regenerable, 4 * GB, 4 * GB),
                              category("c_cache", "C", S::regenerable, 3 * GB, 3 * GB),
                              category("d_cache", "D", S::regenerable, 2 * GB, 2 * GB),
                              category("e_cache", "E", S::regenerable, 1 * GB, 1 * GB)});
  EXPECT_EQ(storageAnswer(five, "what's safe to delete?"),
            "You can safely free 15 GB now: A (5 GB), B (4 GB) and C (3 GB), and 2 more. These are caches and build "
            "data that apps make again when they need them. In all, 100 GB of 500 GB is free.");
  const auto none = overview(120 * GB, 500 * GB, {category("old_installers", "Old installers", S::reviewItems, 3 * GB)});
  EXPECT_EQ(storageAnswer(none, "what can I safely remove"),
            "Nothing is safe to free right now: nothing Ostrin measured can go without a look first. 120 GB of 500 GB "
            "is free. The most room goes to Old installers (3 GB). Your own folders aren't in these figures: ask how "
            "big your Downloads, Desktop or Documents is. Those installers and backups are worth a look before anything "
            "goes.");
}

TEST(StorageAnswer, OneKindOfStorage) {
  using S = StorageSafety;
  const auto trashEmpty = overview(120 * GB, 500 * GB, {category("trash", "Trash", S::regenerable, 0)});
  EXPECT_EQ(storageAnswer(trashEmpty, "how big is my trash"), "The Trash is empty. In all, 120 GB of 500 GB is free.");
  EXPECT_TRUE(storageAnswer(overview(120 * GB, 500 * GB, {category("trash", "Trash", S::regenerable, 0)}, false),
                            "how big is my trash")
                  .starts_with("I can't see inside the Trash without Full Disk Access"));
  EXPECT_EQ(storageAnswer(overview(120 * GB, 500 * GB, {}), "how big is my trash"),
            "I couldn't measure the Trash in this look at the disk, so I don't know its size. Emptying it frees all of "
            "that space; I can do it for you, and I'll ask first. In all, 120 GB of 500 GB is free.");
  const auto xcode = overview(120 * GB, 500 * GB,
                              {category("xcode_derived", "Derived data", S::regenerable, 8 * GB, 3 * GB),
                               category("simulator_runtimes", "Simulators", S::reviewItems, 2 * GB),
                               category("trash", "Trash", S::regenerable, 1 * GB, 1 * GB),
                               category("docker_images", "Docker", S::reviewItems, 4 * GB)});
  EXPECT_EQ(storageAnswer(xcode, "how big is Xcode"),
            "Xcode takes 10 GB: Derived data (8 GB) and Simulators (2 GB). 3 GB of it is safe to free now. In all, "
            "120 GB of 500 GB is free.");
  EXPECT_EQ(storageAnswer(xcode, "clear the trash and docker"), "The Trash takes 1 GB. 1 GB of it is safe to free now. "
                                                               "In all, 120 GB of 500 GB is free.");
  EXPECT_EQ(storageAnswer(overview(120 * GB, 500 * GB, {}), "how big is Xcode"),
            "I didn't measure xcode in this look at the disk. In all, 120 GB of 500 GB is free.");
  EXPECT_EQ(storageAnswer(overview(120 * GB, 500 * GB, {}), "how much do my emulators take"),
            "I didn't measure android's tools in this look at the disk. In all, 120 GB of 500 GB is free.");
  EXPECT_EQ(storageAnswer(overview(120 * GB, 500 * GB, {}), "size of my downloads"),
            "I didn't measure your Downloads in this look at the disk. In all, 120 GB of 500 GB is free.");
  const auto downloads = overview(120 * GB, 500 * GB, {category("downloads", "Downloads", S::yours, 7 * GB)});
  EXPECT_EQ(storageAnswer(downloads, "my downloads"), "Your Downloads takes 7 GB. In all, 120 GB of 500 GB is free.");
  EXPECT_EQ(storageAnswer(downloads, "my download folder").substr(0, 25), "120 GB of 500 GB is free.");
}

TEST(StorageAnswer, FullOrHowMuchIsFree) {
  using S = StorageSafety;
  const std::vector<StorageCategoryInfo> categories{category("caches", "Caches", S::regenerable, 20 * GB, 10 * GB),
                                                    category("downloads", "Downloads", S::yours, 30 * GB)};
  EXPECT_EQ(storageAnswer(overview(150 * GB, 500 * GB, categories), "is my disk full?"),
            "No, 150 GB of 500 GB is free. The most room goes to Downloads (30 GB) and Caches (20 GB).");
  EXPECT_EQ(storageAnswer(overview(15 * GB, 500 * GB, categories), "is my disk full?"),
            "Your disk is nearly full: 15 GB of 500 GB is free. The most room goes to Downloads (30 GB) and Caches (20 "
            "GB). 10 GB of caches and build data is safe to free now.");
  EXPECT_EQ(storageAnswer(overview(150 * GB, 500 * GB, categories), "how much free space is left?"),
            "You have 150 GB free of 500 GB.");
  EXPECT_TRUE(storageAnswer(overview(150 * GB, 500 * GB, categories), "what is using my disk space and how much is free")
                  .starts_with("150 GB of 500 GB is free. The most room goes to"));
  EXPECT_EQ(storageAnswer(overview(20 * GB, 200 * GB, {}), "how much space is left"), "You have 20 GB free of 200 GB.");
  EXPECT_EQ(storageAnswer(overview(20 * GB - 1, 200 * GB, {}), "how much space is left"),
            "Your disk is nearly full: 20 GB of 200 GB is free.");
}

TEST(StorageAnswer, WhereTheRoomGoes) {
  using S = StorageSafety;
  EXPECT_EQ(storageAnswer(overview(120 * GB, 500 * GB, {}), "storage"),
            "120 GB of 500 GB is free. Your own folders aren't in these figures: ask how big your Downloads, Desktop or "
            "Documents is.");
  const auto mixed = overview(
      120 * GB, 500 * GB,
      {category("caches", "Caches", S::regenerable, 20 * GB, 5 * GB), category("xcode", "Xcode or tools", S::regenerable, 9 * GB, 0, true),
       category("desktop", "Desktop", S::yours, 30 * GB), category("installers", "Installers", S::reviewItems, 25 * GB),
       category("backups", "Backups", S::reviewItems, 2 * GB)});
  EXPECT_EQ(storageAnswer(mixed, "what's taking up room"),
            "120 GB of 500 GB is free. The most room goes to Desktop (30 GB), Installers (25 GB) and Caches (20 GB). "
            "5 GB of caches and build data is safe to free now; 24 GB more, mostly Caches and Xcode and tools, is kept for "
            "now, because an app that is open is using it or only its own app may clear it. Worth a look: Backups (2 "
            "GB).");
}

TEST(StorageRequests, ReadWhatTheRequestAsksForTheDisk) {
  const std::pair<const char*, bool> toFree[] = {
      {"free space", false},          {"free up space", true},          {"what can I free", false},
      {"can i clear caches", false},  {"can you clear caches?", true},  {"clear caches?", false},
      {"please empty the trash", true}, {"make room for photos", true}, {"show storage", false},
  };
  for (const auto& [request, asks] : toFree) EXPECT_EQ(asksToFreeSpace(request), asks) << request;
  const std::pair<const char*, bool> amount[] = {
      {"how much space is left", true}, {"is my disk full", true}, {"what is using disk space", false},
      {"how much memory", false},
  };
  for (const auto& [request, asks] : amount) EXPECT_EQ(asksFreeSpaceAmount(request), asks) << request;
  const std::pair<const char*, bool> everything[] = {
      {"how big is my downloads", true}, {"clear the caches", false}, {"free up space", true},
      {"free up how much space", false}, {"what is using my disk", true}, {"show the disk", false},
  };
  for (const auto& [request, scans] : everything) EXPECT_EQ(scanEverything(request), scans) << request;
}

}  // namespace
}  // namespace ostrin::engine
