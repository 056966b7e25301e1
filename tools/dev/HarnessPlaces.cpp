#include "HarnessPlaces.hpp"

#include "MadeUpApps.hpp"

#include "OstrinTools/Apps/AppListingTools.hpp"
#include "OstrinTools/Apps/OpenAppTool.hpp"
#include "OstrinTools/Apps/OpenFileWithAppTool.hpp"
#include "OstrinTools/Apps/QuitAppTools.hpp"
#include "OstrinTools/Catalog/ToolCatalog.hpp"
#include "OstrinTools/Changes/CopyFilesTool.hpp"
#include "OstrinTools/Changes/MakeFolderTool.hpp"
#include "OstrinTools/Changes/MakeZipTool.hpp"
#include "OstrinTools/Changes/MoveFilesTool.hpp"
#include "OstrinTools/Changes/RenameItemTool.hpp"
#include "OstrinTools/Changes/TrashItemsTool.hpp"
#include "OstrinTools/Changes/WriteTextFileTool.hpp"
#include "OstrinTools/Finding/FindFilesTool.hpp"
#include "OstrinTools/Finding/ListFolderTool.hpp"
#include "OstrinTools/Finding/ReadFileTool.hpp"
#include "OstrinTools/Finding/RevealInFinderTool.hpp"
#include "OstrinTools/Workspace/SystemWorkspace.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

namespace ostrin::dev {
namespace {

using tools::ToolMaking;

// Makes the catalog's tools that this copy has; the others are left out.
class HarnessMaking : public ToolMaking {
 public:
  Made findFiles(std::function<Date()> now, const tools::CloudFiles& cloud) override {
    return std::make_shared<tools::FindFilesTool>(std::move(now), cloud);
  }
  Made listFolder(const tools::CloudFiles& cloud) override { return std::make_shared<tools::ListFolderTool>(cloud); }
  Made readFile(std::int64_t maximumCharacters, const tools::CloudFiles& cloud) override {
    return std::make_shared<tools::ReadFileTool>(maximumCharacters, cloud);
  }
  Made makeFolder() override { return std::make_shared<tools::MakeFolderTool>(); }
  Made moveFiles(const tools::CloudFiles& cloud) override { return std::make_shared<tools::MoveFilesTool>(cloud); }
  Made renameItem() override { return std::make_shared<tools::RenameItemTool>(); }
  Made copyFiles(const tools::CloudFiles& cloud) override { return std::make_shared<tools::CopyFilesTool>(cloud); }
  Made writeTextFile() override { return std::make_shared<tools::WriteTextFileTool>(); }
  Made trashItems(const tools::CloudFiles& cloud) override { return std::make_shared<tools::TrashItemsTool>(cloud); }
  Made makeZip(const tools::CloudFiles& cloud) override { return std::make_shared<tools::MakeZipTool>(cloud); }
  Made revealInFinder(Workspace workspace) override {
    return std::make_shared<tools::RevealInFinderTool>(std::move(workspace));
  }
  Made listRunningApps(Workspace workspace) override {
    return std::make_shared<tools::ListRunningAppsTool>(std::move(workspace));
  }
  Made listInstalledApps(Workspace workspace) override {
    return std::make_shared<tools::ListInstalledAppsTool>(std::move(workspace));
  }
  Made openApp(Workspace workspace) override { return std::make_shared<tools::OpenAppTool>(std::move(workspace)); }
  Made quitApp(Workspace workspace) override { return std::make_shared<tools::QuitAppTool>(std::move(workspace)); }
  Made openFileWithApp(Workspace workspace, const tools::CloudFiles& cloud) override {
    return std::make_shared<tools::OpenFileWithAppTool>(std::move(workspace), cloud);
  }
  Made macStatus(const ToolSpec&) override { return nullptr; }
  Made openSettingsPane(Workspace) override { return nullptr; }
  Made changeSetting(Control, double) override { return nullptr; }
  Made keepAwake(Control) override { return nullptr; }
  Made letMacSleep(Control) override { return nullptr; }
  Made screenAct(Control) override { return nullptr; }
  Made powerMac(Control) override { return nullptr; }
  Made emptyTrash(const ToolSpec&, Control) override { return nullptr; }
  Made balanceLoad(Processes, const LoadTiming&) override { return nullptr; }
  Made quitIdleApps(Processes) override { return nullptr; }
  Made weather() override { return nullptr; }
  Made places(std::int64_t) override { return nullptr; }
  Made lookUp(std::int64_t) override { return nullptr; }
  Made webSearch(std::int64_t) override { return nullptr; }
  Made readPage(std::int64_t) override { return nullptr; }
};

}  // namespace

std::string absolutePath(std::string_view path) {
  if (path.empty()) return {};
  std::string absolute = std::filesystem::absolute(std::filesystem::path(path)).lexically_normal().string();
  while (absolute.size() > 1 && absolute.ends_with('/')) absolute.pop_back();
  return absolute;
}

std::optional<std::string> homeProblem(const std::string& home) {
  if (home.empty()) return "give the home folder with --home DIR";
  struct stat facts {};
  if (::stat(home.c_str(), &facts) != 0) {
    return "--home " + home + " names no folder: " +
           (errno == ENOENT ? std::string("it does not exist") : std::string(std::strerror(errno)));
  }
  if (!S_ISDIR(facts.st_mode)) return "--home " + home + " names no folder: it is a file";
  return std::nullopt;
}

std::optional<Scope::Trash> trashOption(std::string_view value) {
  if (value == "system") return Scope::Trash{Scope::Trash::Mac{}};
  return std::nullopt;
}

Scope harnessScope(const std::string& home, const std::optional<std::vector<std::string>>& roots,
                   const std::optional<Scope::Trash>& trash) {
  Scope scope = tools::ToolCatalog::standardScope(home, home + "/.ostrin/Holding", trash);
  if (roots) {
    scope.roots.clear();
    for (const auto& root : *roots) scope.roots.push_back(root.starts_with('/') ? root : home + "/" + root);
  }
  return scope;
}

std::vector<std::string> listOf(std::string_view text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start <= text.size()) {
    auto end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) items.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

std::shared_ptr<tools::MacWorkspace> harnessWorkspace(const std::string& home, const std::optional<std::string>& apps) {
  if (apps) return MadeUpApps::read(*apps);
  return std::make_shared<tools::SystemWorkspace>(home);
}

std::vector<std::shared_ptr<Tool>> catalogTools(const std::shared_ptr<tools::MacWorkspace>& workspace) {
  HarnessMaking making;
  tools::ToolCatalog::Services services;
  services.workspace = workspace;
  services.now = [] { return std::chrono::system_clock::now(); };
  services.cloud = tools::CloudFiles::standard();
  auto made = tools::ToolCatalog::make(making, services);
  // Quitting several apps at once comes right after the catalog's tools, and
  // only where quitting one is offered.
  if (services.workspace->quitsPolitely()) made.push_back(std::make_shared<tools::QuitAppsTool>(services.workspace));
  return made;
}

}  // namespace ostrin::dev
