#include "OstrinSpec/Health/ProcessControl.hpp"

namespace ostrin {

ProcessControl::~ProcessControl() = default;

}  // namespace ostrin
