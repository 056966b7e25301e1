#include "OstrinTools/Catalog/ToolMaking.hpp"

namespace ostrin::tools {

ToolMaking::~ToolMaking() = default;

}  // namespace ostrin::tools
