#include "OstrinTools/Catalog/ToolCatalog.hpp"

#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "Platform/Files/FolderEntries.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <stdexcept>

namespace ostrin::tools::ToolCatalog {
namespace {

ToolSpec macStatusSpec() {
  return ToolSpec("mac_status", "system",
                  "Report this Mac's CPU, memory, disk space, battery, heat, network and busiest apps right now.",
                  "Check this Mac", {}, {Effect::reads}, RiskTier::read, Provenance::personal, false);
}

ToolSpec emptyTrashSpec() {
  return ToolSpec("empty_trash", "system", "Empty the Trash for good.", "Empty the Trash", {}, {Effect::deletes},
                  RiskTier::destructive, Provenance::personal, false);
}

// What a tool sends is checked against the person's words only through the
// parameters it marks as leaving, so a tool that goes online without marking
// any would send whatever its arguments hold.
void refuseUnmarkedEgress(const Tools& tools) {
  for (const auto& tool : tools) {
    const ToolSpec spec = tool->spec();
    if (!spec.effects.contains(Effect::network)) continue;
    if (std::any_of(spec.parameters.begin(), spec.parameters.end(), [](const auto& p) { return p.leavesDevice; })) {
      continue;
    }
    throw std::invalid_argument(spec.name +
                                " goes online, but none of its parameters is marked as leaving this computer.");
  }
}

}  // namespace

Tools make(ToolMaking& making, const Services& services) {
  const CloudFiles& cloud = services.cloud;
  const auto& workspace = services.workspace;
  Tools tools{
      making.findFiles(services.now, cloud),
      making.listFolder(cloud),
      making.readFile(24'000, cloud),
      making.makeFolder(),
      making.moveFiles(cloud),
      making.renameItem(),
      making.copyFiles(cloud),
      making.writeTextFile(),
      making.trashItems(cloud),
      making.makeZip(cloud),
      making.revealInFinder(workspace),
      making.listRunningApps(workspace),
      making.listInstalledApps(workspace),
      making.openApp(workspace),
      // Where the desktop has no polite quit, quitting is not offered at all:
      // an app is never ended any other way.
      workspace && workspace->quitsPolitely() ? making.quitApp(workspace) : nullptr,
      making.openFileWithApp(workspace, cloud),
      making.macStatus(macStatusSpec()),
      making.openSettingsPane(workspace),
  };
  if (services.macControl) {
    for (auto& tool : systemTools(making, services.macControl)) tools.push_back(std::move(tool));
  }
  if (services.processControl) {
    tools.push_back(making.balanceLoad(
        services.processControl, LoadTiming{services.before, services.settle, services.after, services.quitWindow}));
    tools.push_back(making.quitIdleApps(services.processControl));
  }
  tools.push_back(making.weather());
  tools.push_back(making.places(6));
  tools.push_back(making.lookUp(3));
  tools.push_back(making.webSearch(6));
  tools.push_back(making.readPage(100'000));
  // A tool the making does not give (one this copy lacks) is left out; the
  // order of the others stays.
  std::erase(tools, nullptr);
  refuseUnmarkedEgress(tools);
  return tools;
}

Tools systemTools(ToolMaking& making, const std::shared_ptr<MacControl>& control) {
  return {
      making.changeSetting(control, 3), making.keepAwake(control), making.letMacSleep(control),
      making.screenAct(control),        making.powerMac(control),  making.emptyTrash(emptyTrashSpec(), control),
  };
}

std::map<std::string, std::string> byName(const Tools& tools) {
  std::map<std::string, std::string> domains;
  for (const auto& tool : tools) {
    const ToolSpec spec = tool->spec();
    domains.emplace(spec.name, spec.domain);
  }
  return domains;
}

Scope standardScope(const std::string& home, const std::string& holding, const std::optional<Scope::Trash>& trash) {
  std::vector<std::string> roots;
  for (const char* name : {"Desktop", "Documents", "Downloads"}) roots.push_back(ScopePlaces::joined(home, name));
  std::vector<std::string> places = roots;
  auto names = platform::folderEntries(home).value_or(std::vector<std::string>());
  std::sort(names.begin(), names.end());
  for (const auto& name : names) {
    const std::string path = ScopePlaces::joined(home, name);
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) places.push_back(path);
  }
  for (const char* name : {"Applications", "Library", "Movies", "Music", "Pictures", "Public"}) {
    places.push_back(ScopePlaces::joined(home, name));
  }
  std::vector<std::string> protectedPlaces;
  std::set<std::string> seen;
  for (auto& place : places) {
    if (seen.insert(ScopePlaces::normalized(place)).second) protectedPlaces.push_back(std::move(place));
  }
  return Scope(home, std::move(roots), std::move(protectedPlaces), holding, trash);
}

}  // namespace ostrin::tools::ToolCatalog
