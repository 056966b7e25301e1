#include "OstrinDesign/Shell/Pages.hpp"

#include <gtest/gtest.h>

namespace ostrin {
namespace {

const Locale pagesLocale{"en_US"};

std::vector<SidebarGroup> groupsOf(const Sidebar::Figures& figures, std::vector<std::string> standard = {},
                                   std::vector<std::string> pinned = {},
                                   std::vector<SavedSearches::Saved> saved = {},
                                   std::function<bool(const std::string&)> missing = {}) {
  return Sidebar::groups(figures, standard, pinned, saved, missing, pagesLocale);
}

const SidebarEntry* entryFor(const std::vector<SidebarGroup>& groups, const SidebarTarget& target) {
  for (const auto& group : groups) {
    for (const auto& entry : group.entries) {
      if (entry.target == target) return &entry;
    }
  }
  return nullptr;
}

SidebarTarget folderTarget(std::string path) {
  return SidebarTarget::home({HomeDestination::Folder{std::move(path)}});
}

TEST(Page, RawValuesMatchExactly) {
  EXPECT_EQ(fromString<Page>("agent"), Page::agent);
  EXPECT_EQ(fromString<Page>("settings"), Page::settings);
  EXPECT_EQ(fromString<Page>("Settings"), std::nullopt);
  EXPECT_EQ(toString(Page::knowledge), "knowledge");
}

TEST(SidebarGroups, FiveGroupsWithoutFoldersAndLocationsWithThem) {
  const auto plain = groupsOf({});
  std::vector<std::string> ids;
  for (const auto& group : plain) ids.push_back(group.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"top", "library", "lists", "cleanUp", "ostrin"}));
  EXPECT_EQ(plain[0].title, std::nullopt);
  EXPECT_EQ(plain[4].title, "Ostrin Kivo");

  const auto withFolders = groupsOf({}, {"/home/a", "/home/a/Documents"}, {"/home/a/Documents", "/srv/work"},
                                    {}, [](const std::string&) { return false; });
  ASSERT_EQ(withFolders.size(), 6u);
  const auto& locations = withFolders[5];
  ASSERT_EQ(locations.entries.size(), 3u);
  EXPECT_EQ(locations.entries[1].title, "Documents");
  EXPECT_FALSE(locations.entries[1].isPinned);
  EXPECT_TRUE(locations.entries[2].isPinned);
  EXPECT_EQ(locations.entries[2].title, "work");
}

TEST(SidebarGroups, FiguresShowOnlyWhenKnown) {
  Sidebar::Figures figures;
  figures.kinds[LibraryKind::images] = 0;
  figures.rebuildable = 0;
  figures.runs = 0;
  figures.routines = 0;
  auto groups = groupsOf(figures);
  using Row = SidebarRow;
  EXPECT_EQ(entryFor(groups, SidebarTarget::home({HomeDestination::Kind{LibraryKind::images}}))->trailing,
            Row::Trailing{Row::Count{0}});
  EXPECT_EQ(entryFor(groups, SidebarTarget::home({HomeDestination::Kind{LibraryKind::videos}}))->trailing,
            Row::Trailing{Row::None{}});
  EXPECT_EQ(entryFor(groups, SidebarTarget::page(Page::storage))->trailing, Row::Trailing{Row::None{}});
  EXPECT_EQ(entryFor(groups, SidebarTarget::page(Page::activity))->trailing, Row::Trailing{Row::None{}});
  EXPECT_EQ(entryFor(groups, SidebarTarget::page(Page::routines))->trailing, Row::Trailing{Row::None{}});

  figures.rebuildable = 12'000'000'000;
  figures.waiting = true;
  figures.recents = 42;
  groups = groupsOf(figures);
  EXPECT_EQ(entryFor(groups, SidebarTarget::page(Page::storage))->trailing, Row::Trailing{Row::Badge{"12 GB"}});
  EXPECT_EQ(entryFor(groups, SidebarTarget::page(Page::agent))->trailing, Row::Trailing{Row::Badge{"1"}});
  EXPECT_EQ(entryFor(groups, SidebarTarget::home({HomeDestination::List{SmartList::recents}}))->trailing,
            Row::Trailing{Row::Count{42}});
}

TEST(SidebarGroups, AMissingPinnedFolderIsMarked) {
  const auto groups = groupsOf({}, {}, {"/home/a/Gone"}, {}, [](const std::string& path) { return path == "/home/a/Gone"; });
  const SidebarEntry* gone = entryFor(groups, folderTarget("/home/a/Gone"));
  ASSERT_NE(gone, nullptr);
  EXPECT_EQ(gone->title, "Gone");
  EXPECT_EQ(gone->icon, SidebarRow::Icon{SidebarRow::Symbol{"questionmark.folder"}});
  EXPECT_EQ(gone->trailing, SidebarRow::Trailing{SidebarRow::Badge{"Missing"}});
  EXPECT_EQ(SidebarEntry::help(*gone).rfind("/home/a/Gone is not there.", 0), 0u);
}

TEST(SidebarGroups, SavedSearchesFollowTheKindsInTheLibrary) {
  const SavedSearches::Saved search{UUID::random(), "Taxes", "tax pdf"};
  const auto groups = groupsOf({}, {}, {}, {search});
  const auto& library = groups[1].entries;
  ASSERT_EQ(library.size(), 8u);
  EXPECT_EQ(library.back().title, "Taxes");
  EXPECT_EQ(library.back().savedSearch, search);
  EXPECT_EQ(library.back().target, SidebarTarget::home({HomeDestination::Search{"tax pdf"}}));
}

TEST(SidebarSelection, FollowsThePageAndTheDeepestFolder) {
  const auto groups = groupsOf({}, {"/home/a", "/home/a/Documents", "/home/a/Doc"});
  const auto home = SidebarTarget::home({HomeDestination::Home{}});
  struct SelectionCase {
    Page page;
    HomeDestination destination;
    SidebarTarget selected;
  };
  const SelectionCase cases[] = {
      {Page::agent, {HomeDestination::Folder{"/home/a"}}, SidebarTarget::page(Page::agent)},
      {Page::home, {HomeDestination::Folder{"/home/a/Documents/Work"}}, folderTarget("/home/a/Documents")},
      {Page::home, {HomeDestination::Folder{"/home/a/Documents"}}, folderTarget("/home/a/Documents")},
      {Page::home, {HomeDestination::Folder{"/home/a/Pictures"}}, folderTarget("/home/a")},
      {Page::home, {HomeDestination::Folder{"/srv"}}, home},
      {Page::home, {HomeDestination::Search{"unsaved"}}, home},
      {Page::home, {HomeDestination::Source{"web", "The web"}}, SidebarTarget::home({HomeDestination::Sources{}})},
      {Page::home, {HomeDestination::List{SmartList::duplicates}},
       SidebarTarget::home({HomeDestination::List{SmartList::duplicates}})},
  };
  for (const auto& c : cases) EXPECT_EQ(Sidebar::selection(c.page, c.destination, groups), c.selected);
}

TEST(SidebarFigures, LiveFiguresBelongToAgentActivityAndPrivacy) {
  Sidebar::Figures live;
  live.waiting = true;
  live.runs = 3;
  live.ledger = 0;
  EXPECT_EQ(Sidebar::Figures::liveTrailing(SidebarTarget::page(Page::agent), live),
            SidebarRow::Trailing{SidebarRow::Badge{"1"}});
  EXPECT_EQ(Sidebar::Figures::liveTrailing(SidebarTarget::page(Page::activity), live),
            SidebarRow::Trailing{SidebarRow::Count{3}});
  EXPECT_EQ(Sidebar::Figures::liveTrailing(SidebarTarget::page(Page::privacy), live),
            SidebarRow::Trailing{SidebarRow::None{}});
  EXPECT_EQ(Sidebar::Figures::liveTrailing(SidebarTarget::page(Page::storage), live), std::nullopt);
  for (const Page page : allCases<Page>()) {
    const bool live = page == Page::agent || page == Page::activity || page == Page::privacy;
    EXPECT_EQ(hasLiveTrailing(SidebarTarget::page(page)), live) << toString(page);
  }
  EXPECT_FALSE(hasLiveTrailing(SidebarTarget::home({HomeDestination::Home{}})));
}

TEST(SidebarHelp, TextsByTarget) {
  const auto groups = groupsOf({}, {"/home/a"}, {"/srv/work"}, {}, [](const std::string&) { return false; });
  EXPECT_EQ(SidebarEntry::help(*entryFor(groups, SidebarTarget::page(Page::privacy))),
            "Every request that left this Mac");
  EXPECT_EQ(SidebarEntry::help(*entryFor(groups, SidebarTarget::page(Page::knowledge))), "What Ostrin Kivo knows");
  EXPECT_EQ(SidebarEntry::help(*entryFor(groups, SidebarTarget::home({HomeDestination::List{SmartList::largeFiles}}))),
            "Files larger than 100 MB.");
  EXPECT_EQ(SidebarEntry::help(*entryFor(groups, folderTarget("/srv/work"))), "/srv/work");
  EXPECT_EQ(SidebarEntry::help(*entryFor(groups, folderTarget("/home/a"))), "a");
}

}  // namespace
}  // namespace ostrin
