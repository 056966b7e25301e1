#include "OstrinSpec/Network/FactLooking.hpp"

namespace ostrin {

FactLooking::~FactLooking() = default;

}  // namespace ostrin
