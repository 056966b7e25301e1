#pragma once
// One place that a map search found, as the places card lists it.

#include "OstrinSpec/Network/WebImage.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace ostrin {

struct PlaceResult {
  std::string name;
  // On one line; may be empty.
  std::string address;
  // The kind of place.
  std::optional<std::string> category;
  std::optional<std::string> phone;
  // The place's web address.
  std::optional<std::string> website;
  // Degrees.
  double latitude = 0;
  double longitude = 0;
  // The name of the symbol drawn for it.
  std::optional<std::string> symbol;
  // How far it is from where the search was made.
  std::optional<double> metres;
  std::optional<WebImage> photo;

  bool operator==(const PlaceResult&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const PlaceResult& value);
void decode(const Decoder& decoder, PlaceResult& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::PlaceResult> {
  std::size_t operator()(const ostrin::PlaceResult& value) const noexcept;
};
