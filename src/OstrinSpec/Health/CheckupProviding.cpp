#include "OstrinSpec/Health/CheckupProviding.hpp"

namespace ostrin {

CheckupProviding::~CheckupProviding() = default;

}  // namespace ostrin
