#include "OstrinSpec/Tools/Tool.hpp"

namespace ostrin {

Tool::~Tool() = default;

}  // namespace ostrin
