#pragma once
// Places found for a request, in the order the card shows them, with the
// area the search was bounded to and a drawn map when there is one.

#include "OstrinSpec/Network/MapPicture.hpp"
#include "OstrinSpec/Network/PlaceResult.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ostrin {

struct PlacesFound {
  // What was looked for.
  std::string query;
  std::optional<std::string> area;
  std::vector<PlaceResult> places;
  // One pin per place, in the order of places.
  std::optional<MapPicture> map;

  bool operator==(const PlacesFound&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const PlacesFound& value);
void decode(const Decoder& decoder, PlacesFound& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::PlacesFound> {
  std::size_t operator()(const ostrin::PlacesFound& value) const noexcept;
};
