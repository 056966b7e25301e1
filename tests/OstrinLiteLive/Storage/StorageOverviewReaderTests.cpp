#include "OstrinLiteLive/Storage/StorageOverviewReader.hpp"

#include "OstrinSpec/Coding/Coding.hpp"

#include "../Platform/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace ostrin::live {
namespace {

using platform::contentsOf;
using platform::TemporaryFolder;

// A saved overview as an earlier launch left it, with one sized category.
StorageOverview savedAt(Date scannedAt) {
  StorageOverview overview;
  overview.volumeTotal = 1;
  overview.volumeAvailable = 1;
  overview.purgeable = 7;
  StorageCategoryInfo caches;
  caches.id = "caches";
  caches.title = "Caches";
  caches.bytes = 4096;
  overview.categories.push_back(caches);
  overview.scannedAt = scannedAt;
  return overview;
}

class StorageOverviewReaderTests : public testing::Test {
 protected:
  StorageOverviewReader reader() {
    return StorageOverviewReader(folder.path(), false, saved, [this] { return now; });
  }

  TemporaryFolder folder;
  std::string saved = folder / "support/Library/storage.json";
  Date now = Date{} + std::chrono::hours(500'000);
};

TEST_F(StorageOverviewReaderTests, WithoutAScannerANewOverviewHoldsTheVolumeAloneAndIsSaved) {
  const StorageOverview overview = reader().overview({});
  EXPECT_TRUE(overview.isPartial);
  EXPECT_TRUE(overview.categories.empty());
  EXPECT_GT(overview.volumeTotal, 0u);
  EXPECT_LE(overview.volumeAvailable, overview.volumeTotal);
  EXPECT_EQ(overview.scannedAt, now);
  EXPECT_EQ(decodedFromText<StorageOverview>(contentsOf(saved)), overview);
  // Read back with the volume's figures of now.
  const auto kept = reader().latestOverview({});
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->scannedAt, overview.scannedAt);
  EXPECT_TRUE(kept->isPartial);
}

TEST_F(StorageOverviewReaderTests, AnswersASavedOverviewYoungerThanSixHoursWithFreshVolumeFigures) {
  struct AgeCase {
    std::chrono::seconds age;
    bool answered;
  };
  for (const AgeCase c : {AgeCase{std::chrono::seconds(21'599), true}, AgeCase{std::chrono::seconds(21'600), false}}) {
    platform::writeFileAt(saved, encodedText(savedAt(now - c.age)));
    const auto kept = reader().latestOverview({});
    ASSERT_EQ(kept.has_value(), c.answered) << c.age.count();
    const StorageOverview overview = reader().overview({});
    EXPECT_EQ(overview.categories.size(), c.answered ? 1u : 0u) << c.age.count();
    if (!c.answered) continue;
    EXPECT_EQ(kept->scannedAt, now - c.age);
    EXPECT_GT(kept->volumeTotal, 1u);
    EXPECT_EQ(kept->purgeable, 0u);
  }
}

TEST_F(StorageOverviewReaderTests, ADamagedSavedFileIsNoOverviewAndAScanOfEverythingIsNotSaved) {
  for (const std::string text : {"not JSON", R"({"volumeTotal": 1})"}) {
    platform::writeFileAt(saved, text);
    EXPECT_FALSE(reader().latestOverview({}).has_value()) << text;
    reader().scan(true, {});
    EXPECT_EQ(contentsOf(saved), text);
  }
  StorageOverviewReader unsaved(folder.path(), true, std::nullopt);
  EXPECT_TRUE(unsaved.cleaningEnabled());
  EXPECT_TRUE(unsaved.overview({}).isPartial);
  EXPECT_FALSE(unsaved.latestOverview({}).has_value());
}

}  // namespace
}  // namespace ostrin::live
