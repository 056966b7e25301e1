#include "OstrinTools/MacControl/MacControl.hpp"

namespace ostrin::tools {

MacControl::~MacControl() = default;

}  // namespace ostrin::tools
