#pragma once
// The window's nine pages and the sidebar as values: what a row opens, the
// rows and groups the sidebar lists with their figures and help texts, and
// which row is selected for the page and the home destination on screen. The
// sidebar column draws what these functions return; nothing here is kept.

#include "OstrinDesign/Style/SidebarRow.hpp"
#include "OstrinSpec/Coding/RawValues.hpp"
#include "OstrinSpec/Coding/UUID.hpp"
#include "OstrinSpec/Files/FileItem.hpp"
#include "OstrinSpec/Files/SmartList.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ostrin {

enum class Page { home, agent, storage, health, activity, routines, knowledge, privacy, settings };

// Making a page from its text matches exactly: "Settings" is no page.
template <>
struct RawValues<Page> {
  static constexpr std::array<std::string_view, 9> texts{"home",     "agent",    "storage",   "health",  "activity",
                                                         "routines", "knowledge", "privacy", "settings"};
};

// Where the file home page is.
struct HomeDestination {
  struct Home {
    bool operator==(const Home&) const = default;
  };
  struct Kind {
    LibraryKind kind;
    bool operator==(const Kind&) const = default;
  };
  struct List {
    SmartList list;
    bool operator==(const List&) const = default;
  };
  struct Sources {
    bool operator==(const Sources&) const = default;
  };
  struct Source {
    std::string key;
    std::string name;
    bool operator==(const Source&) const = default;
  };
  struct Folder {
    std::string path;
    bool operator==(const Folder&) const = default;
  };
  struct Search {
    std::string words;
    bool operator==(const Search&) const = default;
  };
  std::variant<Home, Kind, List, Sources, Source, Folder, Search> place = Home{};

  bool operator==(const HomeDestination&) const = default;
};

namespace SavedSearches {
struct Saved {
  UUID id;
  std::string name;
  std::string words;
  bool operator==(const Saved&) const = default;
};
}  // namespace SavedSearches

// What a sidebar row opens: a page, or a place inside the file home.
struct SidebarTarget {
  std::variant<Page, HomeDestination> target;

  static SidebarTarget page(Page page) { return {page}; }
  static SidebarTarget home(HomeDestination destination) { return {std::move(destination)}; }

  bool operator==(const SidebarTarget&) const = default;
};

struct SidebarEntry {
  SidebarTarget target;
  std::string title;
  SidebarRow::Icon icon;
  SidebarRow::Trailing trailing = SidebarRow::None{};
  bool isPinned = false;
  bool isMissing = false;
  std::optional<SavedSearches::Saved> savedSearch;

  // The row's help text.
  static std::string help(const SidebarEntry& entry);

  bool operator==(const SidebarEntry&) const = default;
};

struct SidebarGroup {
  std::string id;
  std::optional<std::string> title;
  std::vector<SidebarEntry> entries;
  bool operator==(const SidebarGroup&) const = default;
};

namespace Sidebar {

// The figures beside the rows; absent means not known, and shows none.
struct Figures {
  std::map<LibraryKind, std::int64_t> kinds;
  std::optional<std::int64_t> recents;
  std::optional<std::int64_t> screenshots;
  std::map<SmartList, std::int64_t> lists;
  std::optional<std::int64_t> sources;
  std::optional<std::uint64_t> rebuildable;
  bool waiting = false;
  std::int64_t runs = 0;
  std::int64_t ledger = 0;
  std::int64_t routines = 0;

  // The trailing part of a row with a live figure (agent, activity,
  // privacy); none for any other target.
  static std::optional<SidebarRow::Trailing> liveTrailing(const SidebarTarget& target, const Figures& figures);

  bool operator==(const Figures&) const = default;
};

// The sidebar's groups: five, and the locations when there is a standard or
// a pinned folder. Locale writes the storage badge's size.
std::vector<SidebarGroup> groups(const Figures& figures, const std::vector<std::string>& standard,
                                 const std::vector<std::string>& pinned,
                                 const std::vector<SavedSearches::Saved>& saved,
                                 const std::function<bool(const std::string&)>& isMissing,
                                 const Locale& locale);

// The row shown selected for the page and the home page's destination: the
// page's own row, the home row that shows the destination, or the deepest
// sidebar folder that holds it.
SidebarTarget selection(Page page, const HomeDestination& destination, const std::vector<SidebarGroup>& groups);

}  // namespace Sidebar

// Only the agent, activity and privacy rows carry live figures.
bool hasLiveTrailing(const SidebarTarget& target);

}  // namespace ostrin
