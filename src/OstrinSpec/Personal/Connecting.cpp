#include "OstrinSpec/Personal/Connecting.hpp"

namespace ostrin {

Connecting::~Connecting() = default;

}  // namespace ostrin
