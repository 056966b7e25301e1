#include "OstrinTools/MacControl/MacControl.hpp"

namespace ostrin::tools {

MacControl::~MacControl() = default;

std::optional<std::string> MacControl::awaitedDownload() { return std::nullopt; }

}  // namespace ostrin::tools
