#include "OstrinTools/Workspace/MacWorkspace.hpp"

namespace ostrin::tools {

MacWorkspace::~MacWorkspace() = default;

std::vector<std::string> MacWorkspace::appsForFile(const std::string&) {
  return {};
}

bool MacWorkspace::quitsPolitely() const {
  return true;
}

std::vector<MacApp> MacWorkspace::findApps(std::string_view) {
  return {};
}

}  // namespace ostrin::tools
