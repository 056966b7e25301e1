#include "OstrinLive/Assembly/LiveMaking.hpp"

#include "OstrinTools/Apps/AppListingTools.hpp"
#include "OstrinTools/Apps/OpenAppTool.hpp"
#include "OstrinTools/Apps/OpenFileWithAppTool.hpp"
#include "OstrinTools/Apps/QuitAppTools.hpp"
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
#include "OstrinTools/Load/BalanceLoadTool.hpp"
#include "OstrinTools/Load/QuitIdleAppsTool.hpp"
#include "OstrinTools/MacControl/ChangeSettingTool.hpp"
#include "OstrinTools/MacControl/EmptyTrashTool.hpp"
#include "OstrinTools/MacControl/KeepAwakeTools.hpp"
#include "OstrinTools/MacControl/MacStatusTool.hpp"
#include "OstrinTools/MacControl/ScreenPowerTools.hpp"
#include "OstrinTools/MacControl/SettingsPane.hpp"
#include "OstrinTools/Web/LookUpTool.hpp"
#include "OstrinTools/Web/PlacesTool.hpp"
#include "OstrinTools/Web/ReadPageTool.hpp"
#include "OstrinTools/Web/WeatherTool.hpp"
#include "OstrinTools/Web/WebSearchTool.hpp"

namespace ostrin::live {

using Made = LiveMaking::Made;

Made LiveMaking::findFiles(std::function<Date()> now, const tools::CloudFiles& cloud) {
  return std::make_shared<tools::FindFilesTool>(std::move(now), cloud);
}
Made LiveMaking::listFolder(const tools::CloudFiles& cloud) { return std::make_shared<tools::ListFolderTool>(cloud); }
Made LiveMaking::readFile(std::int64_t maximumCharacters, const tools::CloudFiles& cloud) {
  return std::make_shared<tools::ReadFileTool>(maximumCharacters, cloud);
}
Made LiveMaking::makeFolder() { return std::make_shared<tools::MakeFolderTool>(); }
Made LiveMaking::moveFiles(const tools::CloudFiles& cloud) { return std::make_shared<tools::MoveFilesTool>(cloud); }
Made LiveMaking::renameItem() { return std::make_shared<tools::RenameItemTool>(); }
Made LiveMaking::copyFiles(const tools::CloudFiles& cloud) { return std::make_shared<tools::CopyFilesTool>(cloud); }
Made LiveMaking::writeTextFile() { return std::make_shared<tools::WriteTextFileTool>(); }
Made LiveMaking::trashItems(const tools::CloudFiles& cloud) { return std::make_shared<tools::TrashItemsTool>(cloud); }
Made LiveMaking::makeZip(const tools::CloudFiles& cloud) { return std::make_shared<tools::MakeZipTool>(cloud); }
Made LiveMaking::revealInFinder(Workspace workspace) {
  if (!workspace) return nullptr;
  return std::make_shared<tools::RevealInFinderTool>(std::move(workspace));
}
Made LiveMaking::listRunningApps(Workspace workspace) {
  if (!workspace) return nullptr;
  return std::make_shared<tools::ListRunningAppsTool>(std::move(workspace));
}
Made LiveMaking::listInstalledApps(Workspace workspace) {
  if (!workspace) return nullptr;
  return std::make_shared<tools::ListInstalledAppsTool>(std::move(workspace));
}
Made LiveMaking::openApp(Workspace workspace) {
  if (!workspace) return nullptr;
  return std::make_shared<tools::OpenAppTool>(std::move(workspace));
}
Made LiveMaking::quitApp(Workspace workspace) {
  if (!workspace) return nullptr;
  return std::make_shared<tools::QuitAppTool>(std::move(workspace));
}
Made LiveMaking::openFileWithApp(Workspace workspace, const tools::CloudFiles& cloud) {
  if (!workspace) return nullptr;
  return std::make_shared<tools::OpenFileWithAppTool>(std::move(workspace), cloud);
}
Made LiveMaking::macStatus(const ToolSpec& spec) { return std::make_shared<tools::MacStatusTool>(spec); }
Made LiveMaking::openSettingsPane(Workspace workspace) {
  return std::make_shared<tools::OpenSettingsPaneTool>(std::move(workspace));
}
Made LiveMaking::changeSetting(Control control, double settle) {
  return std::make_shared<tools::ChangeSettingTool>(std::move(control), std::chrono::duration<double>(settle));
}
Made LiveMaking::keepAwake(Control control) { return std::make_shared<tools::KeepAwakeTool>(std::move(control)); }
Made LiveMaking::letMacSleep(Control control) { return std::make_shared<tools::LetMacSleepTool>(std::move(control)); }
Made LiveMaking::screenAct(Control control) { return std::make_shared<tools::ScreenActTool>(std::move(control)); }
Made LiveMaking::powerMac(Control control) { return std::make_shared<tools::PowerMacTool>(std::move(control)); }
Made LiveMaking::emptyTrash(const ToolSpec& spec, Control control) {
  return std::make_shared<tools::EmptyTrashTool>(spec, std::move(control));
}
Made LiveMaking::balanceLoad(Processes processes, const LoadTiming& timing) {
  return std::make_shared<tools::BalanceLoadTool>(std::move(processes), timing);
}
Made LiveMaking::quitIdleApps(Processes processes) {
  return std::make_shared<tools::QuitIdleAppsTool>(std::move(processes));
}
Made LiveMaking::weather() { return std::make_shared<tools::WeatherTool>(); }
Made LiveMaking::places(std::int64_t resultCount) { return std::make_shared<tools::PlacesTool>(resultCount); }
Made LiveMaking::lookUp(std::int64_t resultCount) {
  return std::make_shared<tools::LookUpTool>(resultCount, [] { return std::chrono::system_clock::now(); });
}
Made LiveMaking::webSearch(std::int64_t resultCount) { return std::make_shared<tools::WebSearchTool>(resultCount); }
Made LiveMaking::readPage(std::int64_t maximumCharacters) {
  return std::make_shared<tools::ReadPageTool>(maximumCharacters, [] { return std::chrono::system_clock::now(); });
}

}  // namespace ostrin::live
