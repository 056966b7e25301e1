#include "OstrinEngine/Driver/LiveWorld.hpp"

#include "OstrinSpec/Files/AppLibraries.hpp"
#include "OstrinSpec/Tools/Scope.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "Platform/Files/DatalessFiles.hpp"
#include "Platform/Files/FolderEntries.hpp"
#include "Platform/Files/FolderPackages.hpp"
#include "Platform/System/RunningApps.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <utility>

namespace ostrin::engine {
namespace {

bool isHidden(std::string_view name) {
  return name.starts_with('.');
}

// The parent's path and a child's name, without doubling a "/" that ends the parent.
std::string childPath(std::string_view parent, std::string_view name) {
  if (parent.ends_with('/')) return std::string(parent) + std::string(name);
  return std::string(parent) + "/" + std::string(name);
}

bool isLink(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// What the item itself is, a link not followed: a folder with no size, or
// anything else with the size the file system reports.
Item itemAt(const std::string& real, std::string shown) {
  struct stat info {};
  if (::lstat(real.c_str(), &info) != 0) return Item{std::move(shown), false, 0};
  const bool folder = S_ISDIR(info.st_mode);
  return Item{std::move(shown), folder, folder ? 0 : static_cast<std::int64_t>(info.st_size)};
}

// The folder's entries that are not hidden, sorted by name; none when it cannot be read.
std::optional<std::vector<std::string>> visibleEntries(const std::string& folder) {
  auto names = platform::folderEntries(folder);
  if (!names) return std::nullopt;
  std::erase_if(*names, [](const std::string& name) { return isHidden(name); });
  std::sort(names->begin(), names->end());
  return names;
}

bool byPath(const Item& left, const Item& right) {
  return left.path < right.path;
}

}  // namespace

std::string LiveWorld::canonicalPath(std::string_view path) const {
  const std::string standard = ScopePlaces::normalized(path);
  std::string existing = standard;
  std::vector<std::string> missing;
  while (existing != "/" && !exists(existing)) {
    const auto slash = existing.rfind('/');
    missing.push_back(existing.substr(slash + 1));
    existing = slash == 0 ? "/" : existing.substr(0, slash);
  }
  auto resolved = ScopePlaces::resolvedPath(existing);
  if (!resolved) return standard;
  std::string out = std::move(*resolved);
  for (auto component = missing.rbegin(); component != missing.rend(); ++component) {
    out = ScopePlaces::joined(out, *component);
  }
  return out;
}

World::Listing LiveWorld::listFolder(const Scope& scope, std::size_t limit) const {
  struct Folder {
    // Where its contents are read.
    std::string real;
    // The path its items are shown under.
    std::string shown;
  };
  Listing listing;
  std::vector<Folder> level;
  for (const auto& root : scope.roots) {
    const std::string shown = ScopePlaces::normalized(root);
    if (!exists(shown)) continue;
    listing.items.push_back(Item{shown, true, 0});
    level.push_back(Folder{isLink(shown) ? canonicalPath(shown) : shown, shown});
  }
  while (!level.empty()) {
    std::vector<Folder> next;
    for (const auto& folder : level) {
      const auto names = visibleEntries(folder.real);
      if (!names) continue;
      for (const auto& name : *names) {
        if (listing.items.size() >= limit) {
          listing.limitReached = true;
          std::sort(listing.items.begin(), listing.items.end(), byPath);
          return listing;
        }
        if (AppLibraries::isLibraryPackage(name)) continue;
        std::string real = ScopePlaces::joined(folder.real, name);
        Item item = itemAt(real, ScopePlaces::joined(folder.shown, name));
        if (item.isFolder && !platform::isPackageName(name) && !platform::isDataless(real)) {
          next.push_back(Folder{std::move(real), item.path});
        }
        listing.items.push_back(std::move(item));
      }
    }
    level = std::move(next);
  }
  std::sort(listing.items.begin(), listing.items.end(), byPath);
  return listing;
}

std::vector<Item> LiveWorld::folderEntries(std::string_view folder) const {
  const std::string given(folder);
  const std::string real = isLink(given) ? canonicalPath(given) : given;
  const auto names = visibleEntries(real);
  if (!names) return {};
  std::vector<Item> items;
  items.reserve(names->size());
  for (const auto& name : *names) items.push_back(itemAt(childPath(real, name), childPath(given, name)));
  std::sort(items.begin(), items.end(), byPath);
  return items;
}

std::optional<std::set<std::string>> LiveWorld::visibleNames(std::string_view folder) const {
  const auto names = visibleEntries(std::string(folder));
  if (!names) return std::nullopt;
  return std::set<std::string>(names->begin(), names->end());
}

bool LiveWorld::exists(std::string_view path) const {
  struct stat info {};
  return ::stat(std::string(path).c_str(), &info) == 0;
}

std::vector<std::string> LiveWorld::runningAppNames() const {
  return platform::runningAppNames(platform::liveRunningAppSources());
}

}  // namespace ostrin::engine
