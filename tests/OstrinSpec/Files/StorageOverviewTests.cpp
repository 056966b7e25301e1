#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Files/StorageOverview.hpp"
#include "OstrinSpec/Files/StorageProviding.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {

constexpr std::uint64_t GB = 1'000'000'000;

StorageCategoryInfo category(StorageSafety safety, std::uint64_t bytes, std::uint64_t ready, bool ownTool = false) {
  return {"caches", "Caches",     "Apps rebuild them.", safety,  bytes,       3,
          ready,    std::nullopt, std::nullopt,         ownTool, std::nullopt};
}

TEST(StorageOverview, FreeableAndRemainderTotals) {
  struct Case {
    const char* what;
    std::vector<StorageCategoryInfo> categories;
    std::uint64_t freeable;
    std::uint64_t remainder;
  };
  const Case cases[] = {
      {"nothing", {}, 0, 0},
      {"ready part of a rebuildable category", {category(StorageSafety::regenerable, 10 * GB, 4 * GB)}, 4 * GB, 6 * GB},
      {"ready beyond its size counts its size", {category(StorageSafety::regenerable, 10 * GB, 12 * GB)}, 10 * GB, 0},
      {"left to its own tool", {category(StorageSafety::regenerable, 10 * GB, 4 * GB, true)}, 0, 10 * GB},
      {"review items", {category(StorageSafety::reviewItems, 10 * GB, 10 * GB)}, 0, 0},
      {"the person's own", {category(StorageSafety::yours, 10 * GB, 10 * GB)}, 0, 0},
      {"protected", {category(StorageSafety::protected_, 10 * GB, 10 * GB)}, 0, 0},
      {"a mix",
       {category(StorageSafety::regenerable, 10 * GB, 4 * GB), category(StorageSafety::regenerable, 2 * GB, 2 * GB),
        category(StorageSafety::regenerable, 5 * GB, 5 * GB, true), category(StorageSafety::yours, 7 * GB, 7 * GB)},
       6 * GB,
       11 * GB},
  };
  for (const auto& c : cases) {
    StorageOverview overview;
    overview.categories = c.categories;
    EXPECT_EQ(overview.freeableBytes(), c.freeable) << c.what;
    EXPECT_EQ(overview.remainderBytes(), c.remainder) << c.what;
  }
}

TEST(StorageCategoryInfo, CodesInItsKeyOrderAndReadsTheOwnToolFlagAsFalseWhenMissing) {
  const StorageCategoryInfo full{"xcode",
                                 "Xcode data",
                                 "Xcode rebuilds it.",
                                 StorageSafety::regenerable,
                                 100,
                                 2,
                                 40,
                                 "Part of it could not be read.",
                                 "/Users/ana/Library/Developer",
                                 true,
                                 "The rest is in use."};
  const std::string text = encodedText(full);
  EXPECT_EQ(text, R"({"id":"xcode","title":"Xcode data","explanation":"Xcode rebuilds it.","safety":"regenerable",)"
                  R"("bytes":100,"itemCount":2,"readyBytes":40,"note":"Part of it could not be read.",)"
                  R"("folder":"/Users/ana/Library/Developer","byItsOwnTool":true,"restNote":"The rest is in use."})");
  EXPECT_EQ(decodedFromText<StorageCategoryInfo>(text), full);

  const StorageCategoryInfo bare = category(StorageSafety::protected_, 5, 0);
  EXPECT_EQ(encodedText(bare),
            R"({"id":"caches","title":"Caches","explanation":"Apps rebuild them.","safety":"protected",)"
            R"("bytes":5,"itemCount":3,"readyBytes":0,"byItsOwnTool":false})");

  const std::string without =
      R"({"id":"caches","title":"Caches","explanation":"Apps rebuild them.","safety":"protected",)"
      R"("bytes":5,"itemCount":3,"readyBytes":0,"unknown":[1]})";
  EXPECT_EQ(decodedFromText<StorageCategoryInfo>(without), bare);
  const std::string withNull =
      R"({"id":"caches","title":"Caches","explanation":"Apps rebuild them.","safety":"protected",)"
      R"("bytes":5,"itemCount":3,"readyBytes":0,"byItsOwnTool":null,"note":null})";
  EXPECT_EQ(decodedFromText<StorageCategoryInfo>(withNull), bare);
}

TEST(StorageCategoryInfo, RefusesMissingKeysAndUnknownSafety) {
  const char* refused[] = {
      R"({"id":"c","title":"t","explanation":"e","safety":"regenerable","bytes":1,"itemCount":1})",
      R"({"id":"c","title":"t","explanation":"e","safety":"cache","bytes":1,"itemCount":1,"readyBytes":0})",
      R"({"id":"c","title":"t","explanation":"e","safety":"regenerable","bytes":-1,"itemCount":1,"readyBytes":0})",
      R"({"title":"t","explanation":"e","safety":"regenerable","bytes":1,"itemCount":1,"readyBytes":0})",
  };
  for (const char* text : refused) EXPECT_THROW(decodedFromText<StorageCategoryInfo>(text), CodingError) << text;
}

TEST(StorageOverview, RoundTripsAndNeedsEveryKey) {
  StorageOverview overview{494 * GB,
                           120 * GB,
                           8 * GB,
                           {category(StorageSafety::regenerable, 10 * GB, 4 * GB)},
                           3 * GB,
                           true,
                           Date(std::chrono::sys_days{std::chrono::year{2026} / 3 / 1}),
                           false};
  const std::string text = encodedText(overview);
  EXPECT_EQ(decodedFromText<StorageOverview>(text), overview);
  EXPECT_NE(text.find(R"("scannedAt":"2026-03-01T00:00:00Z")"), std::string::npos) << text;
  for (const char* key : {"volumeTotal", "volumeAvailable", "purgeable", "categories", "unseenBytes",
                          "hasFullDiskAccess", "scannedAt", "isPartial"}) {
    JSONValue::Object members = *JSONValue::parse(text).objectValue();
    members.erase(key);
    EXPECT_THROW(decoded<StorageOverview>(JSONValue(members)), CodingError) << key;
  }
  StorageOverview other = overview;
  other.isPartial = true;
  EXPECT_NE(other, overview);
  EXPECT_EQ(std::unordered_set<StorageOverview>({overview, overview, other}).size(), 2U);
}

TEST(RecentlyDeletedInfo, OldestIsOptional) {
  const RecentlyDeletedInfo none{2, 300, std::nullopt, RecentlyDeletedInfo::standardKeptDays};
  EXPECT_EQ(encodedText(none), R"({"items":2,"bytes":300,"keptDays":30})");
  EXPECT_EQ(decodedFromText<RecentlyDeletedInfo>(R"({"items":2,"bytes":300,"oldest":null,"keptDays":30})"), none);
  const RecentlyDeletedInfo dated{1, 5, Date(std::chrono::sys_days{std::chrono::year{2026} / 1 / 2}), 7};
  EXPECT_EQ(decodedFromText<RecentlyDeletedInfo>(encodedText(dated)), dated);
  EXPECT_THROW(decodedFromText<RecentlyDeletedInfo>(R"({"items":2,"bytes":300})"), CodingError);
}

// A service that supplies only what it must.
class FixedStorage final : public StorageProviding {
 public:
  StorageOverview scan(bool everything, std::stop_token) override {
    scans.push_back(everything);
    return report;
  }
  StorageOverview overview(std::stop_token) override { return report; }
  bool cleaningEnabled() const override { return false; }

  StorageOverview report;
  std::vector<bool> scans;
};

TEST(StorageProviding, ServicesWithoutTheirOwnAnswersGetTheSharedOnes) {
  FixedStorage storage;
  storage.report.volumeTotal = 42;
  EXPECT_EQ(storage.latestOverview({}), storage.report);
  EXPECT_EQ(storage.recentlyDeletedInfo({}), std::nullopt);
  EXPECT_EQ(storage.scanDefault({}).volumeTotal, 42U);
  EXPECT_EQ(storage.scans, std::vector<bool>{false});
}

}  // namespace
}  // namespace ostrin
