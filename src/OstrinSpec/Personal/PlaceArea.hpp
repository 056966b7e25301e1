#pragma once
// A named rectangle of the map: the area a place name stands for, to which a
// photo search can be limited and which the map service gives for a name.

#include <string>

namespace ostrin {

struct PlaceArea {
  std::string name;
  // Degrees; each minimum is at most its maximum.
  double minLatitude = 0;
  double maxLatitude = 0;
  double minLongitude = 0;
  double maxLongitude = 0;

  bool operator==(const PlaceArea&) const = default;

  // The area centred on a point, 15% wider than the spans (degrees) on each
  // axis and never narrower than minimumKilometres; near the poles a degree
  // of longitude counts as at least 1 km. Not clamped to the globe.
  static PlaceArea around(std::string name, double latitude, double longitude, double latitudeSpan,
                          double longitudeSpan, double minimumKilometres);
};

}  // namespace ostrin
