#include "OstrinDesign/Shell/Pages.hpp"

#include "OstrinDesign/Style/OstrinFormat.hpp"

#include <algorithm>
#include <array>

namespace ostrin {
namespace {

using Trailing = SidebarRow::Trailing;

SidebarEntry entryOf(SidebarTarget target, std::string title, std::string symbol, Trailing trailing = SidebarRow::None{}) {
  SidebarEntry entry;
  entry.target = std::move(target);
  entry.title = std::move(title);
  entry.icon = SidebarRow::Symbol{std::move(symbol)};
  entry.trailing = std::move(trailing);
  return entry;
}

SidebarTarget homeTarget(HomeDestination::Home) {
  return SidebarTarget::home({HomeDestination::Home{}});
}

SidebarTarget listTarget(SmartList list) {
  return SidebarTarget::home({HomeDestination::List{list}});
}

Trailing countOr(std::optional<std::int64_t> figure) {
  if (figure) return SidebarRow::Count{*figure};
  return SidebarRow::None{};
}

template <class Key>
Trailing countIn(const std::map<Key, std::int64_t>& figures, Key key) {
  const auto found = figures.find(key);
  if (found == figures.end()) return SidebarRow::None{};
  return SidebarRow::Count{found->second};
}

Trailing countFromOne(std::int64_t figure) {
  if (figure >= 1) return SidebarRow::Count{figure};
  return SidebarRow::None{};
}

std::string lastPathComponent(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

const HomeDestination* homeOf(const SidebarTarget& target) {
  return std::get_if<HomeDestination>(&target.target);
}

}  // namespace

std::optional<SidebarRow::Trailing> Sidebar::Figures::liveTrailing(const SidebarTarget& target,
                                                                    const Figures& figures) {
  const auto* page = std::get_if<Page>(&target.target);
  if (!page) return std::nullopt;
  switch (*page) {
    case Page::agent:
      if (figures.waiting) return SidebarRow::Badge{"1"};
      return SidebarRow::None{};
    case Page::activity: return countFromOne(figures.runs);
    case Page::privacy: return countFromOne(figures.ledger);
    case Page::home:
    case Page::storage:
    case Page::health:
    case Page::routines:
    case Page::knowledge:
    case Page::settings: return std::nullopt;
  }
  return std::nullopt;
}

bool hasLiveTrailing(const SidebarTarget& target) {
  return Sidebar::Figures::liveTrailing(target, Sidebar::Figures{}).has_value();
}

std::vector<SidebarGroup> Sidebar::groups(const Figures& figures, const std::vector<std::string>& standard,
                                          const std::vector<std::string>& pinned,
                                          const std::vector<SavedSearches::Saved>& saved,
                                          const std::function<bool(const std::string&)>& isMissing,
                                          const Locale& locale) {
  std::vector<SidebarGroup> out;
  out.push_back({"top",
                 std::nullopt,
                 {entryOf(SidebarTarget::page(Page::agent), "Agent", "sparkles",
                          figures.waiting ? Trailing{SidebarRow::Badge{"1"}} : Trailing{SidebarRow::None{}}),
                  entryOf(homeTarget({}), "Home", "house"),
                  entryOf(SidebarTarget::page(Page::health), "Health", "gauge.with.dots.needle.67percent")}});

  SidebarGroup library{"library", "Library", {}};
  library.entries.push_back(entryOf(listTarget(SmartList::recents), "Recents", "clock", countOr(figures.recents)));
  struct KindRow {
    LibraryKind kind;
    const char* title;
    const char* symbol;
  };
  static constexpr std::array<KindRow, 6> kindRows{{{LibraryKind::images, "Images", "photo.on.rectangle"},
                                                    {LibraryKind::videos, "Videos", "film"},
                                                    {LibraryKind::music, "Music", "music.note"},
                                                    {LibraryKind::documents, "Documents", "doc.text"},
                                                    {LibraryKind::archives, "Archives", "archivebox"},
                                                    {LibraryKind::apps, "Apps", "square.grid.2x2"}}};
  for (const auto& row : kindRows) {
    library.entries.push_back(entryOf(SidebarTarget::home({HomeDestination::Kind{row.kind}}), row.title, row.symbol,
                                      countIn(figures.kinds, row.kind)));
  }
  for (const auto& search : saved) {
    auto entry = entryOf(SidebarTarget::home({HomeDestination::Search{search.words}}), search.name,
                         "folder.badge.gearshape");
    entry.savedSearch = search;
    library.entries.push_back(std::move(entry));
  }
  out.push_back(std::move(library));

  out.push_back({"lists",
                 "Lists",
                 {entryOf(listTarget(SmartList::largeFiles), "Large Files", "externaldrive",
                          countIn(figures.lists, SmartList::largeFiles)),
                  entryOf(listTarget(SmartList::screenshots), "Screenshots", "camera.viewfinder",
                          countOr(figures.screenshots)),
                  entryOf(SidebarTarget::home({HomeDestination::Sources{}}), "Downloaded from", "arrow.down.circle",
                          countOr(figures.sources))}});

  SidebarGroup cleanUp{"cleanUp", "Clean up", {}};
  struct ListRow {
    SmartList list;
    const char* title;
    const char* symbol;
  };
  static constexpr std::array<ListRow, 6> listRows{
      {{SmartList::duplicates, "Duplicates", "plus.square.on.square"},
       {SmartList::oldScreenshots, "Old Screenshots", "camera.viewfinder"},
       {SmartList::oldInstallers, "Old Installers", "shippingbox"},
       {SmartList::bigOldVideos, "Big Old Videos", "film.stack"},
       {SmartList::forgottenDownloads, "Forgotten Downloads", "arrow.down.circle"},
       {SmartList::unusedApps, "Unused Apps", "hourglass"}}};
  for (const auto& row : listRows) {
    cleanUp.entries.push_back(entryOf(listTarget(row.list), row.title, row.symbol, countIn(figures.lists, row.list)));
  }
  Trailing storage = SidebarRow::None{};
  if (figures.rebuildable && *figures.rebuildable != 0)
    storage = SidebarRow::Badge{OstrinFormat::size(*figures.rebuildable, locale)};
  cleanUp.entries.push_back(entryOf(SidebarTarget::page(Page::storage), "Storage", "internaldrive", storage));
  out.push_back(std::move(cleanUp));

  out.push_back({"ostrin",
                 "Ostrin Kivo",
                 {entryOf(SidebarTarget::page(Page::activity), "Activity", "clock.arrow.circlepath",
                          countFromOne(figures.runs)),
                  entryOf(SidebarTarget::page(Page::routines), "Routines", "calendar.badge.clock",
                          countFromOne(figures.routines)),
                  entryOf(SidebarTarget::page(Page::knowledge), "What Ostrin Kivo knows", "books.vertical"),
                  entryOf(SidebarTarget::page(Page::privacy), "Privacy", "hand.raised", countFromOne(figures.ledger)),
                  entryOf(SidebarTarget::page(Page::settings), "Settings", "gearshape")}});

  if (!standard.empty() || !pinned.empty()) {
    SidebarGroup locations{"locations", "Locations", {}};
    for (const auto& path : standard) {
      SidebarEntry entry;
      entry.target = SidebarTarget::home({HomeDestination::Folder{path}});
      entry.title = lastPathComponent(path);
      entry.icon = SidebarRow::FolderImage{path};
      locations.entries.push_back(std::move(entry));
    }
    for (const auto& path : pinned) {
      if (std::find(standard.begin(), standard.end(), path) != standard.end()) continue;
      SidebarEntry entry;
      entry.target = SidebarTarget::home({HomeDestination::Folder{path}});
      entry.title = lastPathComponent(path);
      entry.isPinned = true;
      entry.isMissing = isMissing && isMissing(path);
      if (entry.isMissing) {
        entry.icon = SidebarRow::Symbol{"questionmark.folder"};
        entry.trailing = SidebarRow::Badge{"Missing"};
      } else {
        entry.icon = SidebarRow::FolderImage{path};
      }
      locations.entries.push_back(std::move(entry));
    }
    out.push_back(std::move(locations));
  }
  return out;
}

SidebarTarget Sidebar::selection(Page page, const HomeDestination& destination,
                                 const std::vector<SidebarGroup>& groups) {
  if (page != Page::home) return SidebarTarget::page(page);
  const SidebarTarget wanted = SidebarTarget::home(destination);
  const auto anyEntry = [&](const std::function<bool(const SidebarEntry&)>& test) {
    for (const auto& group : groups) {
      for (const auto& entry : group.entries) {
        if (test(entry)) return true;
      }
    }
    return false;
  };
  if (anyEntry([&](const SidebarEntry& entry) { return entry.target == wanted; })) return wanted;
  const SidebarTarget home = SidebarTarget::home({HomeDestination::Home{}});
  if (std::holds_alternative<HomeDestination::Source>(destination.place)) {
    const SidebarTarget sources = SidebarTarget::home({HomeDestination::Sources{}});
    return anyEntry([&](const SidebarEntry& entry) { return entry.target == sources; }) ? sources : home;
  }
  if (const auto* folder = std::get_if<HomeDestination::Folder>(&destination.place)) {
    std::optional<std::string> deepest;
    for (const auto& group : groups) {
      for (const auto& entry : group.entries) {
        const auto* place = homeOf(entry.target);
        const auto* sidebarFolder = place ? std::get_if<HomeDestination::Folder>(&place->place) : nullptr;
        if (!sidebarFolder) continue;
        std::string prefix = sidebarFolder->path;
        if (prefix.empty() || prefix.back() != '/') prefix += '/';
        if (folder->path.compare(0, prefix.size(), prefix) != 0) continue;
        if (!deepest || sidebarFolder->path.size() > deepest->size()) deepest = sidebarFolder->path;
      }
    }
    if (deepest) return SidebarTarget::home({HomeDestination::Folder{*deepest}});
  }
  return home;
}

std::string SidebarEntry::help(const SidebarEntry& entry) {
  if (const auto* place = homeOf(entry.target)) {
    if (const auto* list = std::get_if<HomeDestination::List>(&place->place)) {
      switch (list->list) {
        case SmartList::recents: return "Files you opened in the last 30 days.";
        case SmartList::largeFiles: return "Files larger than 100 MB.";
        case SmartList::screenshots: return "Every screenshot on this Mac.";
        case SmartList::duplicates: return "Files with exactly the same contents, compared byte for byte, 50 KB or larger.";
        case SmartList::forgottenDownloads:
          return "Loose files in Downloads you have not opened or changed in 3 months. Folders inside Downloads are "
                 "left alone.";
        case SmartList::oldScreenshots: return "Screenshots older than 30 days.";
        case SmartList::oldInstallers: return "Disk images and installer packages older than 2 weeks.";
        case SmartList::bigOldVideos: return "Videos larger than 100 MB that you have not opened in 6 months.";
        case SmartList::unusedApps: return "Apps you have not opened in 6 months.";
      }
    }
    if (const auto* folder = std::get_if<HomeDestination::Folder>(&place->place)) {
      if (entry.isMissing)
        return folder->path + " is not there. It may have been moved, renamed or be on a disk that is out.";
      if (entry.isPinned) return folder->path;
    }
    return entry.title;
  }
  switch (std::get<Page>(entry.target.target)) {
    case Page::storage: return "What fills this Mac, by how safe it is to free";
    case Page::health: return "This Mac's processor, memory, storage and heat, live";
    case Page::activity: return "What you asked Ostrin Kivo this session";
    case Page::routines: return "Work Ostrin Kivo does on a schedule, or when a file arrives";
    case Page::privacy: return "Every request that left this Mac";
    case Page::home:
    case Page::agent:
    case Page::knowledge:
    case Page::settings: return entry.title;
  }
  return entry.title;
}

}  // namespace ostrin
