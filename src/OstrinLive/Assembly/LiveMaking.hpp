#pragma once
// The making of the catalog's tools that this copy has: the file, app, web,
// Mac-control and load-balancing tools. Every other tool is given as none, so the catalog closes up around
// it, until its subsystem lands and is made here. Without a workspace there
// are no app tools.

#include "OstrinTools/Catalog/ToolMaking.hpp"

namespace ostrin::live {

class LiveMaking final : public tools::ToolMaking {
 public:
  Made findFiles(std::function<Date()> now, const tools::CloudFiles& cloud) override;
  Made listFolder(const tools::CloudFiles& cloud) override;
  Made readFile(std::int64_t maximumCharacters, const tools::CloudFiles& cloud) override;
  Made makeFolder() override;
  Made moveFiles(const tools::CloudFiles& cloud) override;
  Made renameItem() override;
  Made copyFiles(const tools::CloudFiles& cloud) override;
  Made writeTextFile() override;
  Made trashItems(const tools::CloudFiles& cloud) override;
  Made makeZip(const tools::CloudFiles& cloud) override;
  Made revealInFinder(Workspace workspace) override;
  Made listRunningApps(Workspace workspace) override;
  Made listInstalledApps(Workspace workspace) override;
  Made openApp(Workspace workspace) override;
  Made quitApp(Workspace workspace) override;
  Made openFileWithApp(Workspace workspace, const tools::CloudFiles& cloud) override;
  Made macStatus(const ToolSpec& spec) override;
  Made openSettingsPane(Workspace workspace) override;
  Made changeSetting(Control control, double settle) override;
  Made keepAwake(Control control) override;
  Made letMacSleep(Control control) override;
  Made screenAct(Control control) override;
  Made powerMac(Control control) override;
  Made emptyTrash(const ToolSpec& spec, Control control) override;
  Made balanceLoad(Processes processes, const LoadTiming& timing) override;
  Made quitIdleApps(Processes processes) override;
  Made weather() override;
  Made places(std::int64_t resultCount) override;
  Made lookUp(std::int64_t resultCount) override;
  Made webSearch(std::int64_t resultCount) override;
  Made readPage(std::int64_t maximumCharacters) override;
};

}  // namespace ostrin::live
