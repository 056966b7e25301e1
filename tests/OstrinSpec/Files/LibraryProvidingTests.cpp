#include "OstrinSpec/Files/LibraryProviding.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace ostrin {
namespace {

using namespace std::chrono_literals;

const Date may1 = Date(std::chrono::sys_days{std::chrono::year{2026} / 5 / 1});

FileItem file(std::string path, std::optional<Date> added = std::nullopt, std::optional<Date> modified = std::nullopt) {
  FileItem item;
  item.path = std::move(path);
  item.name = item.path.substr(item.path.rfind('/') + 1);
  item.contentType = "public.data";
  item.added = added;
  item.modified = modified;
  return item;
}

std::vector<std::string> pathsOf(const std::vector<FileItem>& items) {
  std::vector<std::string> paths;
  for (const auto& item : items) paths.push_back(item.path);
  return paths;
}

// A service that answers from fixed lists and notes what it was asked.
class FixedLibrary final : public LibraryProviding {
 public:
  LibrarySummary summary(std::stop_token) override { return {}; }
  std::vector<CleanUpCard> cleanUpCards(std::stop_token) override { return {}; }
  std::vector<SourceGroup> sources(std::int64_t, std::stop_token) override { return {}; }
  std::vector<FileItem> smartListItems(SmartList list, std::int64_t limit, std::stop_token) override {
    asked.emplace_back(std::string(toString(list)), limit);
    return listed;
  }
  std::vector<FileItem> placeItems(SmartList, const std::string&, std::int64_t, std::stop_token) override { return {}; }
  std::vector<FileItem> kindItems(LibraryKind, FileQuery::Sort, std::int64_t, std::stop_token) override { return {}; }
  std::vector<FileItem> periodItems(const std::string& folder, std::int64_t limit, std::stop_token) override {
    asked.push_back({folder, limit});
    return listed;
  }
  std::vector<FileItem> folderItems(const std::string&, std::int64_t, std::stop_token) override { return {}; }
  std::vector<FileItem> sourceItems(const std::string&, std::int64_t, std::stop_token) override { return {}; }
  std::vector<DuplicateGroup> duplicates(std::int64_t limit, std::stop_token) override {
    asked.push_back({"duplicates", limit});
    return groups;
  }
  SearchResult search(const std::string& words, std::stop_token) override {
    asked.push_back({words, 0});
    SearchResult result{ParsedSearch::plainWords(words), listed, 99, "cut short"};
    return result;
  }
  ParsedSearch parseSearch(const std::string& words) override { return ParsedSearch::plainWords(words); }
  std::vector<FileItem> runQuery(const std::string&, std::int64_t, std::stop_token) override { return {}; }
  std::vector<FileItem> matchingItems(const std::vector<std::string>&, const std::optional<std::string>&,
                                      std::stop_token) override {
    return {};
  }
  AsyncStream<Tick> folderChanges(const std::string&) override { return AsyncStream<Tick>::make().first; }
  void invalidate() override {}

  std::vector<FileItem> listed;
  std::vector<DuplicateGroup> groups;
  std::vector<std::pair<std::string, std::int64_t>> asked;
};

TEST(LibraryProviding, SmartListItemsInFolderKeepsOnlyTheFoldersOwnFiles) {
  FixedLibrary library;
  library.listed = {file("/a/b/x.png"), file("/a/b/c/y.png"), file("/a/bc/z.png"), file("/a/b/w.png"), file("/a/b")};
  for (const char* folder : {"/a/b", "/a/b/"}) {
    EXPECT_EQ(pathsOf(library.smartListItemsInFolder(SmartList::screenshots, folder, 10, {})),
              (std::vector<std::string>{"/a/b/x.png", "/a/b/w.png"}))
        << folder;
  }
  EXPECT_EQ(pathsOf(library.smartListItemsInFolder(SmartList::screenshots, "/a/b", 1, {})),
            std::vector<std::string>{"/a/b/x.png"});
  library.asked.clear();
  library.smartListItemsInFolder(SmartList::largeFiles, "/a/b", 5000, {});
  library.smartListItemsInFolder(SmartList::largeFiles, "/a/b", -3, {});
  EXPECT_EQ(library.asked,
            (std::vector<std::pair<std::string, std::int64_t>>{{"largeFiles", 5000}, {"largeFiles", 2000}}));
}

TEST(LibraryProviding, ListingsGiveNothingForALimitOfZeroOrLess) {
  FixedLibrary library;
  library.listed = {file("/a/b/x.png", may1)};
  for (const std::int64_t limit : {0, -1}) {
    EXPECT_TRUE(library.smartListItemsInFolder(SmartList::recents, "/a/b", limit, {}).empty()) << limit;
    EXPECT_TRUE(library.newestInFolder("/a/b", limit, {}).empty()) << limit;
    EXPECT_TRUE(library.searchItems("x", limit, {}).empty()) << limit;
  }
}

TEST(LibraryProviding, NewestInFolderSortsByAddedElseModifiedDate) {
  FixedLibrary library;
  library.listed = {
      file("/f/neither"),
      file("/f/added-early", may1),
      file("/f/modified-later", std::nullopt, may1 + 24h),
      file("/f/tie-first", may1 + 1h),
      file("/f/tie-second", std::nullopt, may1 + 1h),
      file("/f/added-before-modified", may1 - 24h, may1 + 48h),
  };
  EXPECT_EQ(pathsOf(library.newestInFolder("/f", 10, {})),
            (std::vector<std::string>{"/f/modified-later", "/f/tie-first", "/f/tie-second", "/f/added-early",
                                      "/f/added-before-modified", "/f/neither"}));
  EXPECT_EQ(pathsOf(library.newestInFolder("/f", 2, {})),
            (std::vector<std::string>{"/f/modified-later", "/f/tie-first"}));
  EXPECT_EQ(library.asked.back(), (std::pair<std::string, std::int64_t>{"/f", 2000}));
}

TEST(LibraryProviding, SearchItemsAreTheFirstItemsOfTheSearch) {
  FixedLibrary library;
  library.listed = {file("/1"), file("/2"), file("/3")};
  EXPECT_EQ(library.searchItems("tax", 5, {}).size(), 3U);
  EXPECT_EQ(pathsOf(library.searchItems("tax", 2, {})), (std::vector<std::string>{"/1", "/2"}));
}

TEST(LibraryProviding, ServicesWithoutTheirOwnAnswersGetTheSharedOnes) {
  FixedLibrary library;
  library.listed = {file("/1")};
  library.groups = {DuplicateGroup{"f", 10, {file("/1"), file("/2")}}};
  EXPECT_EQ(library.keptSummary(), std::nullopt);
  for (const bool force : {false, true}) {
    EXPECT_EQ(library.refreshDuplicates(7, force, {}), (DuplicateLook{library.groups, true}));
    EXPECT_EQ(library.asked.back(), (std::pair<std::string, std::int64_t>{"duplicates", 7}));
  }
  const SearchResult reading = library.searchReading("tax", 1, {});
  EXPECT_EQ(reading, library.search("tax", {}));
  EXPECT_EQ(reading.items.size(), 1U);
}

TEST(LibraryProviding, TheSharedChangeStreamNeverTicks) {
  FixedLibrary library;
  auto changes = library.changes();
  std::atomic<bool> returned = false;
  std::optional<LibraryProviding::Tick> tick;
  std::jthread reader([&](std::stop_token stop) {
    tick = changes.next(stop);
    returned = true;
  });
  std::this_thread::sleep_for(100ms);
  EXPECT_FALSE(returned);
  reader.request_stop();
  reader.join();
  EXPECT_TRUE(returned);
  EXPECT_EQ(tick, std::nullopt);
}

}  // namespace
}  // namespace ostrin
