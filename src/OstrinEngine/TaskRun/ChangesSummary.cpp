#include "OstrinEngine/TaskRun/ChangesSummary.hpp"

#include "OstrinEngine/Driver/World.hpp"
#include "OstrinEngine/TaskRun/StepTexts.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"

#include <algorithm>
#include <set>

namespace ostrin::engine {

bool onlyPlainFileChanges(const std::vector<Change>& changes) {
  using K = Change::Kind;
  return std::all_of(changes.begin(), changes.end(), [](const Change& change) {
    if (change.item) return false;
    switch (change.kind) {
      case K::moved:
      case K::renamed:
      case K::copied:
      case K::trashed:
      case K::deleted:
        return true;
      case K::created:
        return change.isFolder == true;
      case K::modified:
      case K::opened:
      case K::launched:
      case K::quit:
      case K::setting:
      case K::sent:
      case K::acted:
        return false;
    }
    return false;
  });
}

std::string changesSummary(const std::vector<Change>& changes, std::string_view home) {
  using K = Change::Kind;
  struct Group {
    std::string verb;
    std::string rest;
    std::vector<std::string> paths;
  };
  std::vector<Group> groups;
  std::vector<std::string> loose;
  const auto add = [&](std::string verb, std::string rest, std::string path) {
    const auto found = std::find_if(groups.begin(), groups.end(),
                                    [&](const Group& group) { return group.verb == verb && group.rest == rest; });
    if (found != groups.end()) {
      found->paths.push_back(std::move(path));
    } else {
      groups.push_back({std::move(verb), std::move(rest), {std::move(path)}});
    }
  };
  for (const auto& change : changes) {
    const std::string& origin = change.from ? *change.from : change.path;
    switch (change.kind) {
      case K::created:
        add(change.isFolder == true ? "Made the folder" : "Made", "", change.path);
        break;
      case K::moved:
        add("Moved", parentPath(change.path), origin);
        break;
      case K::copied:
        add("Copied", parentPath(change.path), origin);
        break;
      case K::trashed:
      case K::deleted:
        add("Deleted", "", change.path);
        break;
      case K::renamed:
        loose.push_back("Renamed " + ScopePlaces::lastComponentOf(origin) + " to " +
                        ScopePlaces::lastComponentOf(change.path) + ".");
        break;
      case K::modified:
      case K::opened:
      case K::launched:
      case K::quit:
      case K::setting:
      case K::sent:
      case K::acted:
        loose.push_back(change.summary.ends_with('.') ? change.summary : change.summary + ".");
        break;
    }
  }
  const auto shortPath = [&](const std::string& path) { return World::abbreviatePath(path, home); };
  std::vector<std::string> sentences;
  for (const auto& group : groups) {
    std::vector<std::string> names;
    for (const auto& path : group.paths) names.push_back(ScopePlaces::lastComponentOf(path));
    if (group.verb == "Moved" || group.verb == "Copied") {
      sentences.push_back(group.verb + " " + listedWithMore(names) + " to " + shortPath(group.rest) + ".");
    } else if (group.verb == "Made the folder") {
      std::set<std::string> parents;
      for (const auto& path : group.paths) parents.insert(parentPath(path));
      if (parents.size() == 1) {
        sentences.push_back(std::string("Made the folder") + (group.paths.size() >= 2 ? "s" : "") + " " +
                            listedWithMore(names) + " in " + shortPath(*parents.begin()) + ".");
      } else {
        std::vector<std::string> shown;
        for (const auto& path : group.paths) shown.push_back(shortPath(path));
        sentences.push_back("Made the folders " + listedWithMore(shown) + ".");
      }
    } else if (group.verb == "Made") {
      std::vector<std::string> shown;
      for (const auto& path : group.paths) shown.push_back(shortPath(path));
      sentences.push_back("Made " + listedWithMore(shown) + ".");
    } else {
      sentences.push_back(group.verb + " " + listedWithMore(names) + ".");
    }
  }
  std::string summary;
  for (const auto& sentence : sentences) summary += (summary.empty() ? "" : " ") + sentence;
  for (const auto& sentence : loose) summary += (summary.empty() ? "" : " ") + sentence;
  return summary;
}

}  // namespace ostrin::engine
