#include "OstrinTools/Workspace/MacWorkspace.hpp"

namespace ostrin::tools {

MacWorkspace::~MacWorkspace() = default;

}  // namespace ostrin::tools
