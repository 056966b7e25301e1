#include "OstrinTools/MacControl/DesktopAccess.hpp"

namespace ostrin::tools {

DesktopAccess::~DesktopAccess() = default;

}  // namespace ostrin::tools
