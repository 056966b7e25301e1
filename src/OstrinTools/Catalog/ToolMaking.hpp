#pragma once
// How the catalog's tools are made: one operation per tool, each given the
// services and limits the catalog chooses for it. The composition root hands
// the catalog a ToolMaking that builds the real tools; the catalog decides
// which tools are made, in which order and with what.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Health/LoadTiming.hpp"
#include "OstrinSpec/Health/ProcessControl.hpp"
#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinSpec/Tools/ToolSpec.hpp"
#include "OstrinTools/Finding/CloudFiles.hpp"
#include "OstrinTools/Workspace/MacWorkspace.hpp"

#include <cstdint>
#include <functional>
#include <memory>

namespace ostrin::tools {

class MacControl;

class ToolMaking {
 public:
  using Workspace = std::shared_ptr<MacWorkspace>;
  using Control = std::shared_ptr<MacControl>;
  using Processes = std::shared_ptr<ProcessControl>;
  using Made = std::shared_ptr<Tool>;

  virtual ~ToolMaking();

  // Files.
  virtual Made findFiles(std::function<Date()> now, const CloudFiles& cloud) = 0;
  virtual Made listFolder(const CloudFiles& cloud) = 0;
  virtual Made readFile(std::int64_t maximumCharacters, const CloudFiles& cloud) = 0;
  virtual Made makeFolder() = 0;
  virtual Made moveFiles(const CloudFiles& cloud) = 0;
  virtual Made renameItem() = 0;
  virtual Made copyFiles(const CloudFiles& cloud) = 0;
  virtual Made writeTextFile() = 0;
  virtual Made trashItems(const CloudFiles& cloud) = 0;
  virtual Made makeZip(const CloudFiles& cloud) = 0;
  virtual Made revealInFinder(Workspace workspace) = 0;
  // Apps.
  virtual Made listRunningApps(Workspace workspace) = 0;
  virtual Made listInstalledApps(Workspace workspace) = 0;
  virtual Made openApp(Workspace workspace) = 0;
  virtual Made quitApp(Workspace workspace) = 0;
  virtual Made openFileWithApp(Workspace workspace, const CloudFiles& cloud) = 0;
  // The computer.
  virtual Made macStatus(const ToolSpec& spec) = 0;
  virtual Made openSettingsPane(Workspace workspace) = 0;
  virtual Made changeSetting(Control control, double settle) = 0;
  virtual Made keepAwake(Control control) = 0;
  virtual Made letMacSleep(Control control) = 0;
  virtual Made screenAct(Control control) = 0;
  virtual Made powerMac(Control control) = 0;
  virtual Made emptyTrash(const ToolSpec& spec, Control control) = 0;
  virtual Made balanceLoad(Processes processes, const LoadTiming& timing) = 0;
  virtual Made quitIdleApps(Processes processes) = 0;
  // The web.
  virtual Made weather() = 0;
  virtual Made places(std::int64_t resultCount) = 0;
  virtual Made lookUp(std::int64_t resultCount) = 0;
  virtual Made webSearch(std::int64_t resultCount) = 0;
  virtual Made readPage(std::int64_t maximumCharacters) = 0;
};

}  // namespace ostrin::tools
