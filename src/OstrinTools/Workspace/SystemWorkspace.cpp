#include "OstrinTools/Workspace/SystemWorkspace.hpp"

#include "Platform/System/DesktopFileManager.hpp"

namespace ostrin::tools {

SystemWorkspace::~SystemWorkspace() = default;

bool SystemWorkspace::reveal(const std::vector<Location>& items) {
  std::vector<std::string> paths;
  paths.reserve(items.size());
  for (const auto& item : items) paths.push_back(item.path);
  return platform::showItemsInFileManager(paths);
}

}  // namespace ostrin::tools
