#include "OstrinEgress/Places/MapAdapters.hpp"

namespace ostrin::egress {

MapSearching::~MapSearching() = default;
PlaceLocating::~PlaceLocating() = default;
AreaSearching::~AreaSearching() = default;

}  // namespace ostrin::egress
