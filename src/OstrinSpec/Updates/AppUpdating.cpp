#include "OstrinSpec/Updates/AppUpdating.hpp"

namespace ostrin {

AppUpdating::~AppUpdating() = default;

}  // namespace ostrin
