#include "OstrinTools/Workspace/MacControl.hpp"

namespace ostrin::tools {

MacControl::~MacControl() = default;

}  // namespace ostrin::tools
