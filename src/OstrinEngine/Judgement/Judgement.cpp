#include "OstrinEngine/Judgement/Judgement.hpp"

#include "OstrinEngine/Driver/World.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Tools/OwnReach.hpp"
#include "OstrinSpec/Tools/SealedPlaces.hpp"
#include "OstrinSpec/Tools/Scope.hpp"
#include "OstrinSpec/Tools/Tool.hpp"
#include "Platform/Files/DesktopTrash.hpp"

#include <algorithm>
#include <set>

namespace ostrin::engine::Judgement {
namespace {

using CheckedKind = Change::Kind;

bool liesInsideFolder(const std::string& path, const std::string& folder) {
  const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
  return path.starts_with(prefix);
}

std::vector<std::string> componentsBelowHome(const std::string& path, const std::string& home) {
  std::vector<std::string> components;
  if (path == home) return components;
  std::string_view rest = std::string_view(path).substr(home.size());
  while (!rest.empty()) {
    while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    const std::size_t slash = std::min(rest.find('/'), rest.size());
    if (slash > 0) components.emplace_back(rest.substr(0, slash));
    rest.remove_prefix(slash);
  }
  return components;
}

bool differsBeyondLetterCase(const std::string& a, const std::string& b) {
  return lowercased(a) != lowercased(b);
}

std::string checkedLastComponent(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string checkedFolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Where trashed items go: the desktop's trash, or the folder standing in for it.
std::string trashFolderOfScope(const Scope& scope) {
  if (const auto* standIn = scope.trash.as<Scope::Trash::StandIn>()) return standIn->folder;
  return platform::DesktopTrash::homeTrashFolder();
}

}  // namespace

std::optional<bool> changeInPlace(const Change& change, const Scope& scope, const World& world) {
  if (change.item) return std::nullopt;
  const std::string path = World::expandPath(change.path, scope.home);
  const std::optional<std::string> from =
      change.from ? std::optional(World::expandPath(*change.from, scope.home)) : std::nullopt;
  switch (change.kind) {
    case CheckedKind::created:
    case CheckedKind::modified:
      return world.exists(path);
    case CheckedKind::moved:
    case CheckedKind::renamed:
      if (from && differsBeyondLetterCase(*from, path)) return world.exists(path) && !world.exists(*from);
      return world.exists(path);
    case CheckedKind::copied:
      if (!world.exists(path)) return false;
      return !from || world.exists(*from);
    case CheckedKind::trashed:
    case CheckedKind::deleted:
      return !world.exists(from ? *from : path);
    case CheckedKind::opened:
    case CheckedKind::launched:
    case CheckedKind::quit:
    case CheckedKind::setting:
    case CheckedKind::sent:
    case CheckedKind::acted:
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<Check> changesInPlaceText(const std::vector<Change>& changes, const Scope& scope, const World& world) {
  std::size_t checked = 0;
  std::vector<std::string> notFound;
  for (const auto& change : changes) {
    const auto inPlace = changeInPlace(change, scope, world);
    if (!inPlace) continue;
    ++checked;
    if (!*inPlace) notFound.push_back(change.summary);
  }
  if (checked == 0) return std::nullopt;
  if (!notFound.empty()) {
    std::string text = "Not found on disk: " + notFound.front();
    if (notFound.size() > 1) text += " (and " + std::to_string(notFound.size() - 1) + " more)";
    return Check{text, false};
  }
  return Check{checked == 1 ? "1 change is in place" : std::to_string(checked) + " changes are in place", true};
}

std::optional<Check> checkChanges(const std::vector<Change>& changes, const Scope& scope, const World& world) {
  std::set<std::string> shouldExist;
  std::set<std::string> shouldBeGone;
  const auto expect = [&](const std::string& path) {
    shouldExist.insert(path);
    shouldBeGone.erase(path);
  };
  const auto expectGone = [&](const std::string& path) {
    shouldBeGone.insert(path);
    shouldExist.erase(path);
  };
  for (const auto& change : changes) {
    if (change.item) continue;
    const std::string path = World::expandPath(change.path, scope.home);
    const std::optional<std::string> from =
        change.from ? std::optional(World::expandPath(*change.from, scope.home)) : std::nullopt;
    switch (change.kind) {
      case CheckedKind::created:
      case CheckedKind::copied:
      case CheckedKind::modified:
        expect(path);
        break;
      case CheckedKind::moved:
      case CheckedKind::renamed:
        if (from && differsBeyondLetterCase(*from, path)) expectGone(*from);
        expect(path);
        break;
      case CheckedKind::trashed:
      case CheckedKind::deleted:
        expectGone(from ? *from : path);
        break;
      case CheckedKind::opened:
      case CheckedKind::launched:
      case CheckedKind::quit:
      case CheckedKind::setting:
      case CheckedKind::sent:
      case CheckedKind::acted:
        break;
    }
  }
  if (shouldExist.empty() && shouldBeGone.empty()) return std::nullopt;
  for (const auto& path : shouldExist) {
    if (!world.exists(path)) return Check{World::abbreviatePath(path, scope.home) + " should exist and does not", false};
  }
  for (const auto& path : shouldBeGone) {
    if (world.exists(path)) {
      return Check{World::abbreviatePath(path, scope.home) + " should be gone and is still there", false};
    }
  }
  const std::size_t count = shouldExist.size() + shouldBeGone.size();
  return Check{"The result matches what was done (" + std::to_string(count) + (count == 1 ? " path" : " paths") +
                   " checked)",
               true};
}

std::optional<Refusal> reachRefusal(const std::vector<Change>& changes, const Scope& scope, const Tool* tool,
                                    const World& world) {
  if (changes.empty()) return std::nullopt;
  const std::optional<ToolSpec> spec = tool ? std::optional(tool->spec()) : std::nullopt;
  const auto* ownReach = dynamic_cast<const OwnReach*>(tool);
  const std::string home = world.canonicalPath(scope.home);
  std::vector<std::string> allowed;
  std::vector<std::string> cloudRoots;
  for (const auto& root : scope.roots) {
    const std::string canonical = world.canonicalPath(root);
    allowed.push_back(canonical);
    if (!ownReach && liesInsideFolder(canonical, home) && SealedPlaces::openedMatch(componentsBelowHome(canonical, home))) {
      cloudRoots.push_back(canonical);
    }
  }
  // The holding folder and the trash are this system's own places: undo and
  // the trash act in them, and on Linux both lie under ~/.local, which is
  // otherwise never changed.
  const std::vector<std::string> ownPlaces{world.canonicalPath(scope.holding),
                                           world.canonicalPath(trashFolderOfScope(scope))};
  allowed.insert(allowed.end(), ownPlaces.begin(), ownPlaces.end());
  std::set<std::string> protectedFolders;
  for (const auto& place : scope.protectedPlaces) protectedFolders.insert(world.canonicalPath(place));
  const auto isWithin = [](const std::string& path, const std::vector<std::string>& folders) {
    return std::any_of(folders.begin(), folders.end(),
                       [&](const std::string& folder) { return path == folder || liesInsideFolder(path, folder); });
  };
  for (const auto& change : changes) {
    if (change.item) {
      if (spec && spec->domain == change.item->domain) continue;
      return Refusal{"outside-reach",
                     change.summary + ": not something " + (spec ? spec->name : "this step") + " may change."};
    }
    const std::string path = World::expandPath(change.path, scope.home);
    const std::optional<std::string> from =
        change.from ? std::optional(World::expandPath(*change.from, scope.home)) : std::nullopt;
    switch (change.kind) {
      case CheckedKind::created:
      case CheckedKind::moved:
      case CheckedKind::renamed:
      case CheckedKind::copied:
      case CheckedKind::trashed:
      case CheckedKind::deleted:
      case CheckedKind::modified: {
        std::vector<std::string> written{path};
        if (from) written.push_back(*from);
        for (const auto& expanded : written) {
          const std::string canonical = world.canonicalPath(expanded);
          const std::string shown = World::abbreviatePath(expanded, scope.home);
          if ((canonical == home || liesInsideFolder(canonical, home)) &&
              SealedPlaces::wildcardMatch(componentsBelowHome(canonical, home)) && !isWithin(canonical, cloudRoots) &&
              !isWithin(canonical, ownPlaces)) {
            return Refusal{"sealed", shown +
                                         " is in a place Ostrin never changes: it holds keys, mail, messages, photos "
                                         "or other private data."};
          }
          if (!ownReach && !isWithin(canonical, allowed)) {
            return Refusal{"outside-scope", shown + " is outside the folders Ostrin may change."};
          }
        }
        const bool protectedKind = change.kind == CheckedKind::moved || change.kind == CheckedKind::renamed ||
                                   change.kind == CheckedKind::trashed || change.kind == CheckedKind::deleted;
        const std::string target = from ? *from : path;
        if (protectedKind && protectedFolders.contains(world.canonicalPath(target))) {
          return Refusal{"protected", World::abbreviatePath(target, scope.home) +
                                          " is a protected folder. It cannot be moved, renamed or deleted. Name the "
                                          "item inside it."};
        }
        break;
      }
      case CheckedKind::opened:
      case CheckedKind::launched:
      case CheckedKind::quit:
      case CheckedKind::setting:
      case CheckedKind::sent:
      case CheckedKind::acted:
        break;
    }
    if (ownReach && !ownReach->reaches(change, scope)) {
      return Refusal{"outside-reach", World::abbreviatePath(from ? *from : path, scope.home) + " is not something " +
                                          spec->name + " may touch."};
    }
  }
  return std::nullopt;
}

std::set<std::string> watchedFolders(const std::vector<Change>& changes, const Scope& scope, const World& world) {
  const std::string holding = world.canonicalPath(scope.holding);
  std::set<std::string> folders;
  const auto watch = [&](const std::string& path) {
    if (path.empty()) return;
    const std::string folder = world.canonicalPath(checkedFolderOf(World::expandPath(path, scope.home)));
    if (folder == holding || liesInsideFolder(folder, holding)) return;
    folders.insert(folder);
  };
  for (const auto& change : changes) {
    watch(change.path);
    if (change.from) watch(*change.from);
  }
  return folders;
}

Listings folderListings(const std::set<std::string>& folders, const World& world) {
  Listings listings;
  for (const auto& folder : folders) {
    if (auto names = world.visibleNames(folder)) listings.emplace(folder, std::move(*names));
  }
  return listings;
}

std::optional<std::string> resultCheck(const Listings& listings, const std::vector<Change>& changes,
                                       const Scope& scope, const World& world) {
  if (listings.empty()) return std::nullopt;
  Listings expected = listings;
  // Hidden names are never listed, so they are neither expected nor missed.
  const auto apply = [&](const std::string& path, bool adds) {
    const std::string expanded = World::expandPath(path, scope.home);
    const std::string name = checkedLastComponent(expanded);
    if (name.empty() || name.starts_with('.')) return;
    const auto found = expected.find(world.canonicalPath(checkedFolderOf(expanded)));
    if (found == expected.end()) return;
    if (adds) {
      found->second.insert(name);
    } else {
      found->second.erase(name);
    }
  };
  for (const auto& change : changes) {
    switch (change.kind) {
      case CheckedKind::moved:
      case CheckedKind::renamed:
        if (change.from) apply(*change.from, false);
        apply(change.path, true);
        break;
      case CheckedKind::created:
      case CheckedKind::copied:
        apply(change.path, true);
        break;
      case CheckedKind::trashed:
      case CheckedKind::deleted:
        apply(change.from ? *change.from : change.path, false);
        break;
      case CheckedKind::modified:
      case CheckedKind::opened:
      case CheckedKind::launched:
      case CheckedKind::quit:
      case CheckedKind::setting:
      case CheckedKind::sent:
      case CheckedKind::acted:
        break;
    }
  }
  for (const auto& [folder, names] : expected) {
    const auto actual = world.visibleNames(folder);
    if (!actual) continue;
    std::optional<std::string> differing;
    for (const auto& name : *actual) {
      if (!names.contains(name)) {
        differing = name;
        break;
      }
    }
    if (!differing) {
      for (const auto& name : names) {
        if (!actual->contains(name)) {
          differing = name;
          break;
        }
      }
    }
    if (differing) {
      return shortPath(folder + "/" + *differing, scope, world) + " changed, and the step did not say it would change it";
    }
  }
  return std::nullopt;
}

bool sameEffect(const std::vector<Change>& shown, const std::vector<Change>& planned, const Scope& scope,
                const World& world) {
  const auto keys = [&](const std::vector<Change>& changes) {
    std::vector<std::string> made;
    for (const auto& change : changes) {
      const std::string from =
          change.from ? world.canonicalPath(World::expandPath(*change.from, scope.home)) : std::string();
      made.push_back(std::string(toString(change.kind)) + "|" + from + "|" +
                     world.canonicalPath(World::expandPath(change.path, scope.home)));
    }
    std::sort(made.begin(), made.end());
    return made;
  };
  return keys(shown) == keys(planned);
}

std::vector<SelectedFile> filesOnly(const std::vector<SelectedFile>& files) {
  std::vector<SelectedFile> kept;
  for (const auto& file : files) {
    if (!file.isFolder) kept.push_back(file);
  }
  return kept;
}

std::string shortPath(std::string_view path, const Scope& scope, const World& world) {
  const std::string home = world.canonicalPath(scope.home);
  if (path == home) return "~";
  if (path.starts_with(home + "/")) return std::string(path.substr(home.size() + 1));
  return World::abbreviatePath(path, scope.home);
}

}  // namespace ostrin::engine::Judgement
