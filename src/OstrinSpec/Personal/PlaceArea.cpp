#include "OstrinSpec/Personal/PlaceArea.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ostrin {

PlaceArea PlaceArea::around(std::string name, double latitude, double longitude, double latitudeSpan,
                            double longitudeSpan, double minimumKilometres) {
  const double height = std::max(latitudeSpan * 1.15, minimumKilometres / 110.57);
  const double kilometresPerDegree = std::max(111.32 * std::cos(latitude * std::numbers::pi / 180), 1.0);
  const double width = std::max(longitudeSpan * 1.15, minimumKilometres / kilometresPerDegree);
  return PlaceArea{std::move(name), latitude - height / 2, latitude + height / 2, longitude - width / 2,
                   longitude + width / 2};
}

}  // namespace ostrin
