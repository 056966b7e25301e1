#include "FileTree.hpp"
#include "OstrinTools/Finding/FileSearch.hpp"
#include "OstrinTools/Finding/LocalSuggestions.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"
#include "Platform/Files/ItemFacts.hpp"
#include "Platform/Files/VolumeCapacity.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace ostrin::tools {
namespace {

using namespace std::chrono;

const Date suggestionsNow = sys_days{year{2026} / 3 / 31} + hours{12};

std::int64_t daysAgo(std::int64_t days) {
  return duration_cast<seconds>((suggestionsNow - seconds(days * 86'400)).time_since_epoch()).count();
}

std::vector<std::string> idsOf(const std::vector<SuggestionCard>& cards) {
  std::vector<std::string> ids;
  for (const auto& card : cards) ids.push_back(card.id);
  return ids;
}

// A file of the given size whose contents last changed that many days ago;
// large sizes are left sparse.
void file(const FileTree& tree, const std::string& relative, std::int64_t bytes, std::int64_t days) {
  tree.file(relative);
  std::filesystem::resize_file(tree / relative, static_cast<std::uintmax_t>(bytes));
  tree.changed(relative, daysAgo(days));
}

class LocalSuggestionsTest : public ::testing::Test {
 protected:
  void file(const std::string& relative, std::int64_t bytes, std::int64_t days) {
    tools::file(tree, relative, bytes, days);
  }
  static LocalSuggestions suggestionsOf(const Scope& scope) {
    return LocalSuggestions(scope, [] { return suggestionsNow; });
  }

  FileTree tree;
};

TEST_F(LocalSuggestionsTest, EveryCardInOrderWithItsExactTexts) {
  file("Downloads/old.zip", 5, 91);
  file("Downloads/recent.txt", 7, 89);
  file("Downloads/Kept/older.txt", 9, 400);
  file("Downloads/setup.dmg", 4, 15);
  file("Documents/exact.bin", 100'000'000, 1);
  file("Documents/over.mov", 100'000'001, 1);
  file("Documents/under.bin", 99'999'999, 1);
  file("Desktop/Screenshot 2026-01-02 at 9.41.07 AM.png", 3, 31);
  file("Desktop/Screenshot 2026-03-10 at 9.41.07 AM.png", 3, 21);
  file("Documents/new.pkg", 6, 13);

  const auto capacity = platform::volumeCapacity(tree.home());
  ASSERT_TRUE(capacity.has_value());
  const auto cards = suggestionsOf(tree.scope()).suggestions(std::stop_token());
  ASSERT_EQ(idsOf(cards), (std::vector<std::string>{"forgotten-downloads", "large-files", "old-screenshots",
                                                    "old-installers", "free-space"}));
  EXPECT_EQ(cards[0],
            (SuggestionCard{"forgotten-downloads", "Forgotten downloads", "5 bytes",
                            "1 file directly in Downloads not opened in 90 days", "arrow.down.circle",
                            "Delete the files directly inside Downloads that have not been opened in 90 days"}));
  EXPECT_EQ(cards[1], (SuggestionCard{"large-files", "Large files", "200 MB",
                                      "2 files over 100 MB in Desktop, Documents and Downloads", "scalemass",
                                      "Find files larger than 100 MB"}));
  EXPECT_EQ(cards[2],
            (SuggestionCard{"old-screenshots", "Old screenshots", "3 bytes", "1 screenshot older than 30 days",
                            "camera.viewfinder", "Delete the screenshots older than 30 days"}));
  EXPECT_EQ(cards[3], (SuggestionCard{"old-installers", "Old installers", "4 bytes",
                                      "1 installer (.dmg, .pkg) older than 2 weeks", "shippingbox",
                                      "Delete the installers older than 2 weeks"}));
  EXPECT_EQ(cards[4].title, "Free space");
  EXPECT_EQ(cards[4].symbol, "internaldrive");
  EXPECT_EQ(cards[4].request, "How much disk space is free on this Mac?");
  EXPECT_EQ(cards[4].detail, "free of " + byteCount(capacity->total) + " on this Mac");
  EXPECT_FALSE(cards[4].metric.empty());
}

TEST(LocalSuggestions, CardsLeftOutWhenNothingCallsForThem) {
  struct Case {
    const char* name;
    std::vector<std::string> roots;
    std::function<void(const FileTree&)> fixture;
    std::vector<std::string> ids;
  };
  const std::vector<Case> cases{
      {"nothing to tidy", {"Desktop", "Documents", "Downloads"}, [](const FileTree&) {}, {"free-space"}},
      {"no Downloads among the allowed folders",
       {"Desktop", "Documents"},
       [](const FileTree& tree) {
         file(tree, "Downloads/old.zip", 5, 200);
         file(tree, "Documents/old.dmg", 5, 200);
       },
       {"old-installers", "free-space"}},
      {"a folder named downloads in lower case",
       {"Documents", "Documents/downloads"},
       [](const FileTree& tree) { file(tree, "Documents/downloads/old.txt", 5, 200); },
       {"free-space"}},
      {"old files of Downloads only inside a subfolder",
       {"Desktop", "Documents", "Downloads"},
       [](const FileTree& tree) { file(tree, "Downloads/Kept/old.txt", 5, 200); },
       {"free-space"}},
      {"a Downloads folder that is not the first root",
       {"Documents", "Desktop/Downloads"},
       [](const FileTree& tree) { file(tree, "Desktop/Downloads/old.txt", 5, 200); },
       {"forgotten-downloads", "free-space"}},
      {"files just younger than each age",
       {"Desktop", "Documents", "Downloads"},
       [](const FileTree& tree) {
         file(tree, "Downloads/recent.txt", 5, 89);
         file(tree, "Desktop/Screenshot 2026-03-02 at 9.41.07 AM.png", 5, 29);
         file(tree, "Documents/new.dmg", 5, 13);
       },
       {"free-space"}},
  };
  for (const auto& c : cases) {
    const FileTree tree;
    c.fixture(tree);
    std::vector<std::string> roots;
    for (const auto& root : c.roots) roots.push_back(tree.folder(root));
    EXPECT_EQ(idsOf(LocalSuggestions::cards(tree.scopeWithRoots(roots), suggestionsNow)), c.ids) << c.name;
  }
}

TEST_F(LocalSuggestionsTest, TheLatestOfAScreenshotsDatesDecidesItsAge) {
  file("Desktop/Screenshot 2026-01-02 at 9.41.07 AM.png", 5, 60);
  const bool recorded = tree.dated("Desktop/Screenshot 2026-01-02 at 9.41.07 AM.png",
                                   std::string(platform::lastUsedDateAttribute).c_str(), daysAgo(2));
  if (!recorded) GTEST_SKIP() << "this file system keeps no user attributes";
  EXPECT_EQ(idsOf(LocalSuggestions::cards(tree.scope(), suggestionsNow)), std::vector<std::string>{"free-space"});
}

TEST_F(LocalSuggestionsTest, DownloadsAreShownAsThePersonSeesThem) {
  file("Work/Downloads/old.txt", 5, 200);
  const auto cards = LocalSuggestions::cards(tree.scopeWithRoots({tree.folder("Work/Downloads")}), suggestionsNow);
  ASSERT_FALSE(cards.empty());
  EXPECT_EQ(cards.front().detail, "1 file directly in Work/Downloads not opened in 90 days");
  EXPECT_EQ(cards.front().request,
            "Delete the files directly inside Work/Downloads that have not been opened in 90 days");
}

TEST_F(LocalSuggestionsTest, NothingWhenStoppedOrUnreadable) {
  file("Downloads/old.zip", 5, 200);
  std::stop_source stop;
  stop.request_stop();
  EXPECT_TRUE(suggestionsOf(tree.scope()).suggestions(stop.get_token()).empty());
  // A home folder that does not exist gives no volume to read.
  const Scope gone(tree / "gone", {tree / "gone/Downloads"}, {}, tree.holding());
  EXPECT_TRUE(suggestionsOf(gone).suggestions(std::stop_token()).empty());
}

TEST(LocalSuggestions, TotalsAndCountsSayWhenTheSearchWasCut) {
  const auto hits = [](std::vector<std::int64_t> sizes) {
    std::vector<FileHit> made;
    for (const auto size : sizes) {
      FileHit hit;
      hit.facts.size = size;
      made.push_back(hit);
    }
    return made;
  };
  struct Case {
    std::vector<std::int64_t> sizes;
    bool isComplete;
    std::optional<LocalSuggestions::Total> total;
  };
  const std::vector<Case> totals{
      {{}, true, std::nullopt},
      {{}, false, std::nullopt},
      {{1}, true, LocalSuggestions::Total{"1 byte", 1, true}},
      {{1'000'000, 500'000}, true, LocalSuggestions::Total{"1.5 MB", 2, true}},
      {{1'000'000, 500'000}, false, LocalSuggestions::Total{"Over 1.5 MB", 2, false}},
  };
  for (const auto& c : totals) {
    EXPECT_EQ(LocalSuggestions::totalMetric(hits(c.sizes), c.isComplete), c.total) << c.sizes.size();
  }

  struct Count {
    const char* noun;
    std::int64_t count;
    bool isComplete;
    const char* text;
  };
  const std::vector<Count> counts{
      {"file", 1, true, "1 file"},
      {"file", 12, true, "12 files"},
      {"file", 0, true, "0 files"},
      {"file", 5000, false, "More than 5,000 files"},
      {"screenshot", 1, false, "More than 1 screenshot"},
  };
  for (const auto& c : counts) EXPECT_EQ(LocalSuggestions::countText(c.noun, c.count, c.isComplete), c.text);
}

}  // namespace
}  // namespace ostrin::tools
