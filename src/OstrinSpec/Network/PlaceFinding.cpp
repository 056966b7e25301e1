#include "OstrinSpec/Network/PlaceFinding.hpp"

namespace ostrin {

PlaceFinding::~PlaceFinding() = default;

}  // namespace ostrin
