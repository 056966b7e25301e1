#include "OstrinEngine/Driver/RoutingRun.hpp"

namespace ostrin::engine {

RoutingRun::~RoutingRun() = default;

}  // namespace ostrin::engine
