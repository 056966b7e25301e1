#include "OstrinEngine/TaskRun/Judgement.hpp"

#include "OstrinEngine/Driver/World.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Tools/OwnReach.hpp"
#include "OstrinSpec/Tools/SealedPlaces.hpp"
#include "OstrinSpec/Tools/Tool.hpp"

#include <algorithm>
#include <set>

namespace ostrin::engine::Judgement {
namespace {

using Kind = Change::Kind;

bool isInside(const std::string& path, const std::string& folder) {
  const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
  return path.starts_with(prefix);
}

std::vector<std::string> componentsBelow(const std::string& path, const std::string& home) {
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

bool differsBeyondCase(const std::string& a, const std::string& b) {
  return lowercased(a) != lowercased(b);
}

}  // namespace

std::optional<bool> changeInPlace(const Change& change, const Scope& scope, const World& world) {
  if (change.item) return std::nullopt;
  const std::string path = World::expandPath(change.path, scope.home);
  const std::optional<std::string> from =
      change.from ? std::optional(World::expandPath(*change.from, scope.home)) : std::nullopt;
  switch (change.kind) {
    case Kind::created:
    case Kind::modified:
      return world.exists(path);
    case Kind::moved:
    case Kind::renamed:
      if (from && differsBeyondCase(*from, path)) return world.exists(path) && !world.exists(*from);
      return world.exists(path);
    case Kind::copied:
      if (!world.exists(path)) return false;
      return !from || world.exists(*from);
    case Kind::trashed:
    case Kind::deleted:
      return !world.exists(from ? *from : path);
    case Kind::opened:
    case Kind::launched:
    case Kind::quit:
    case Kind::setting:
    case Kind::sent:
    case Kind::acted:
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
      case Kind::created:
      case Kind::copied:
      case Kind::modified:
        expect(path);
        break;
      case Kind::moved:
      case Kind::renamed:
        if (from && differsBeyondCase(*from, path)) expectGone(*from);
        expect(path);
        break;
      case Kind::trashed:
      case Kind::deleted:
        expectGone(from ? *from : path);
        break;
      case Kind::opened:
      case Kind::launched:
      case Kind::quit:
      case Kind::setting:
      case Kind::sent:
      case Kind::acted:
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
    if (!ownReach && isInside(canonical, home) && SealedPlaces::openedMatch(componentsBelow(canonical, home))) {
      cloudRoots.push_back(canonical);
    }
  }
  allowed.push_back(world.canonicalPath(scope.holding));
  std::set<std::string> protectedFolders;
  for (const auto& place : scope.protectedPlaces) protectedFolders.insert(world.canonicalPath(place));
  const auto isWithin = [](const std::string& path, const std::vector<std::string>& folders) {
    return std::any_of(folders.begin(), folders.end(),
                       [&](const std::string& folder) { return path == folder || isInside(path, folder); });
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
      case Kind::created:
      case Kind::moved:
      case Kind::renamed:
      case Kind::copied:
      case Kind::trashed:
      case Kind::deleted:
      case Kind::modified: {
        std::vector<std::string> written{path};
        if (from) written.push_back(*from);
        for (const auto& expanded : written) {
          const std::string canonical = world.canonicalPath(expanded);
          const std::string shown = World::abbreviatePath(expanded, scope.home);
          if ((canonical == home || isInside(canonical, home)) &&
              SealedPlaces::wildcardMatch(componentsBelow(canonical, home)) && !isWithin(canonical, cloudRoots)) {
            return Refusal{"sealed", shown +
                                         " is in a place Ostrin never changes: it holds keys, mail, messages, photos "
                                         "or other private data."};
          }
          if (!ownReach && !isWithin(canonical, allowed)) {
            return Refusal{"outside-scope", shown + " is outside the folders Ostrin may change."};
          }
        }
        const bool protectedKind = change.kind == Kind::moved || change.kind == Kind::renamed ||
                                   change.kind == Kind::trashed || change.kind == Kind::deleted;
        const std::string target = from ? *from : path;
        if (protectedKind && protectedFolders.contains(world.canonicalPath(target))) {
          return Refusal{"protected", World::abbreviatePath(target, scope.home) +
                                          " is a protected folder. It cannot be moved, renamed or deleted. Name the "
                                          "item inside it."};
        }
        break;
      }
      case Kind::opened:
      case Kind::launched:
      case Kind::quit:
      case Kind::setting:
      case Kind::sent:
      case Kind::acted:
        break;
    }
    if (ownReach && !ownReach->reaches(change, scope)) {
      return Refusal{"outside-reach", World::abbreviatePath(from ? *from : path, scope.home) + " is not something " +
                                          spec->name + " may touch."};
    }
  }
  return std::nullopt;
}

}  // namespace ostrin::engine::Judgement
