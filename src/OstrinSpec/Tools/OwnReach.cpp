#include "OstrinSpec/Tools/OwnReach.hpp"

namespace ostrin {

OwnReach::~OwnReach() = default;

}  // namespace ostrin
