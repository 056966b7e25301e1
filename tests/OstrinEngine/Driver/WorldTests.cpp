#include "OstrinEngine/Driver/LiveWorld.hpp"

#include "FixtureFolder.hpp"
#include "OstrinSpec/Tools/Scope.hpp"
#include "Platform/Files/DatalessFiles.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin::engine {
namespace {

struct PathCase {
  std::string typed;
  std::string expected;
};

TEST(WorldPaths, ExpandsTypedPathsAgainstTheHomeFolder) {
  const std::string home = "/Users/ana";
  const std::vector<PathCase> cases{
      {" ~ ", "/Users/ana"},
      {"~", "/Users/ana"},
      {"~/", "/Users/ana"},
      {"", "/Users/ana"},
      {"\n~/Documents/report.pdf\t", "/Users/ana/Documents/report.pdf"},
      {"Desktop/../Documents", "/Users/ana/Documents"},
      {"~/Desktop/./notes//today.txt", "/Users/ana/Desktop/notes/today.txt"},
      {"/tmp/export/", "/tmp/export"},
      {"/", "/"},
      {"/../etc", "/etc"},
      // A tilde without a slash is a name like any other.
      {"~backup", "/Users/ana/~backup"},
      // Leaving the home folder is the path checks' business, not this one's.
      {"../../etc/passwd", "/etc/passwd"},
  };
  for (const auto& c : cases) EXPECT_EQ(World::expandPath(c.typed, home), c.expected) << "\"" << c.typed << "\"";
}

TEST(WorldPaths, AbbreviatesOnlyPathsInsideTheHomeFolder) {
  const std::vector<PathCase> cases{
      {"/Users/ana", "~"},
      {"/Users/ana/Documents/report.pdf", "Documents/report.pdf"},
      {"/Users/ana2/Documents", "/Users/ana2/Documents"},
      {"/Users", "/Users"},
      {"/etc/hosts", "/etc/hosts"},
  };
  for (const auto& c : cases) EXPECT_EQ(World::abbreviatePath(c.typed, "/Users/ana"), c.expected) << c.typed;
  // The home folder is compared in its standardized form.
  EXPECT_EQ(World::abbreviatePath("/Users/ana/Desktop", "/Users/ana/"), "Desktop");
}

// A home folder with allowed folders, hidden items, links, an app bundle, an
// app library and a folder whose contents are only in the cloud.
class WorldOverFixture : public testing::Test {
 protected:
  WorldOverFixture() {
    fixture.file("ana/Desktop/note.txt", "12345");
    fixture.file("ana/Desktop/.DS_Store", "hidden");
    fixture.file("ana/Desktop/Tool.app/Contents/Info.plist", "plist");
    fixture.file("ana/Desktop/Photos Library.photoslibrary/database", "db");
    fixture.file("ana/Desktop/Projects/plan.md", "abc");
    fixture.file("ana/Desktop/Projects/.git/config", "git");
    fixture.file("ana/Desktop/Cloud/remote.txt", "far away");
    fixture.link("ana/Desktop/shortcut", "../Documents");
    fixture.file("ana/Documents/report.pdf", "%PDF-1");
    fixture.file("Elsewhere/inside.txt", "xy");
    fixture.file("Elsewhere/Sub/deep.txt");
    fixture.link("ana/Linked", fixture / "Elsewhere");
    fixture.link("ana/dangling", "nowhere");
    fixture.folder("ana/Empty");
  }

  std::string home() const { return fixture / "ana"; }
  std::string at(const std::string& relative) const { return home() + "/" + relative; }
  Scope scope() const {
    return Scope(home(), {at("Desktop"), at("Documents/"), at("Missing"), at("Linked")}, {}, fixture / "Holding");
  }

  FixtureFolder fixture;
  LiveWorld world;
  platform::ScopedDatalessProbe cloudOnly{[](const std::string& path) { return path.ends_with("/Cloud"); }};
};

TEST_F(WorldOverFixture, CanonicalPathResolvesLinksOfTheExistingPartOnly) {
  const std::vector<PathCase> cases{
      {at("Linked/Sub/deep.txt"), fixture / "Elsewhere/Sub/deep.txt"},
      {at("Linked/new/later.txt"), fixture / "Elsewhere/new/later.txt"},
      {at("Desktop/shortcut/report.pdf"), at("Documents/report.pdf")},
      {at("Desktop/./Projects/../note.txt"), at("Desktop/note.txt")},
      // A link to nothing counts as missing and stays as written.
      {at("dangling/file.txt"), at("dangling/file.txt")},
      {"/", "/"},
  };
  for (const auto& c : cases) EXPECT_EQ(world.canonicalPath(c.typed), c.expected) << c.typed;
  EXPECT_EQ(world.canonicalPath(World::expandPath(" ~/Linked/inside.txt", home())), fixture / "Elsewhere/inside.txt");
}

TEST_F(WorldOverFixture, InventoryListsTheRootsBreadthFirstWithoutHiddenPackagesOrCloudContents) {
  const std::vector<Item> expected{
      {at("Desktop"), true, 0},
      {at("Desktop/Cloud"), true, 0},
      {at("Desktop/Projects"), true, 0},
      {at("Desktop/Projects/plan.md"), false, 3},
      {at("Desktop/Tool.app"), true, 0},
      {at("Desktop/note.txt"), false, 5},
      // The link itself, not followed: its size is that of its target's text.
      {at("Desktop/shortcut"), false, 12},
      {at("Documents"), true, 0},
      {at("Documents/report.pdf"), false, 6},
      // A root that is a link is shown under its own path, read from its target.
      {at("Linked"), true, 0},
      {at("Linked/Sub"), true, 0},
      {at("Linked/Sub/deep.txt"), false, 0},
      {at("Linked/inside.txt"), false, 2},
  };
  const auto listing = world.listFolder(scope(), World::inventoryLimit);
  EXPECT_EQ(listing.items, expected);
  EXPECT_FALSE(listing.limitReached);
}

TEST_F(WorldOverFixture, InventoryStopsAtTheLimitKeepingTheUpperLevelsWhole) {
  struct LimitCase {
    std::size_t limit;
    std::vector<std::string> paths;
    bool limitReached;
  };
  const std::vector<LimitCase> cases{
      // Everything fits exactly.
      {13,
       {"Desktop", "Desktop/Cloud", "Desktop/Projects", "Desktop/Projects/plan.md", "Desktop/Tool.app",
        "Desktop/note.txt", "Desktop/shortcut", "Documents", "Documents/report.pdf", "Linked", "Linked/Sub",
        "Linked/Sub/deep.txt", "Linked/inside.txt"},
       false},
      // One short: the deepest item is the one left out.
      {12,
       {"Desktop", "Desktop/Cloud", "Desktop/Projects", "Desktop/Projects/plan.md", "Desktop/Tool.app",
        "Desktop/note.txt", "Desktop/shortcut", "Documents", "Documents/report.pdf", "Linked", "Linked/Sub",
        "Linked/inside.txt"},
       true},
      {5, {"Desktop", "Desktop/Cloud", "Desktop/Projects", "Documents", "Linked"}, true},
      // The next child met is the app library, which would be passed over: the flag is set all the same.
      {4, {"Desktop", "Desktop/Cloud", "Documents", "Linked"}, true},
      // The roots are never held back.
      {1, {"Desktop", "Documents", "Linked"}, true},
  };
  for (const auto& c : cases) {
    const auto listing = world.listFolder(scope(), c.limit);
    std::vector<std::string> paths;
    for (const auto& item : listing.items) paths.push_back(item.path.substr(home().size() + 1));
    EXPECT_EQ(paths, c.paths) << "limit " << c.limit;
    EXPECT_EQ(listing.limitReached, c.limitReached) << "limit " << c.limit;
  }
}

TEST_F(WorldOverFixture, FolderEntriesAreShownUnderThePathAsGiven) {
  EXPECT_EQ(world.folderEntries(at("Linked")),
            (std::vector<Item>{{at("Linked/Sub"), true, 0}, {at("Linked/inside.txt"), false, 2}}));
  // App libraries are not left out here, and nothing is entered.
  EXPECT_EQ(world.folderEntries(at("Desktop")),
            (std::vector<Item>{{at("Desktop/Cloud"), true, 0},
                               {at("Desktop/Photos Library.photoslibrary"), true, 0},
                               {at("Desktop/Projects"), true, 0},
                               {at("Desktop/Tool.app"), true, 0},
                               {at("Desktop/note.txt"), false, 5},
                               {at("Desktop/shortcut"), false, 12}}));
  EXPECT_TRUE(world.folderEntries(at("Missing")).empty());
  EXPECT_TRUE(world.folderEntries(at("Documents/report.pdf")).empty());
}

TEST_F(WorldOverFixture, VisibleNamesTellAnEmptyFolderFromAnUnreadableOne) {
  EXPECT_EQ(world.visibleNames(at("Desktop/Projects")), (std::set<std::string>{"plan.md"}));
  EXPECT_EQ(world.visibleNames(at("Empty")), std::set<std::string>());
  EXPECT_EQ(world.visibleNames(at("Missing")), std::nullopt);
}

TEST_F(WorldOverFixture, ExistenceFollowsLinks) {
  const std::vector<std::pair<std::string, bool>> cases{
      {at("Documents/report.pdf"), true}, {at("Desktop"), true},  {at("Desktop/shortcut"), true},
      {at("Linked/inside.txt"), true},    {at("dangling"), false}, {at("Documents/gone.pdf"), false},
  };
  for (const auto& [path, present] : cases) EXPECT_EQ(world.exists(path), present) << path;
}

TEST(WorldItems, EqualAndHashedOverAllThreeFields) {
  const Item item{"/Users/ana/a.txt", false, 10};
  const std::unordered_set<Item> items{item, {"/Users/ana/a.txt", true, 10}, {"/Users/ana/a.txt", false, 11}};
  EXPECT_EQ(items.size(), 3U);
  EXPECT_TRUE(items.contains(Item{"/Users/ana/a.txt", false, 10}));
}

}  // namespace
}  // namespace ostrin::engine
