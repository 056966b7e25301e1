#pragma once
// The place and map service as tools and the engine reach it. Tool contexts
// carry it. Calls block the calling task until the service answers; a stop
// request ends the wait; failures are thrown.

#include "OstrinSpec/Network/PlaceResult.hpp"
#include "OstrinSpec/Network/PlacesFound.hpp"
#include "OstrinSpec/Coding/UUID.hpp"

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace ostrin {

// A named rectangle of the map, defined with the photo records.
struct PlaceArea;

class PlaceFinding {
 public:
  virtual ~PlaceFinding();

  // At most limit places matching the words, asked on behalf of run.
  virtual std::vector<PlaceResult> places(const std::string& query, std::int64_t limit, const std::optional<UUID>& run,
                                          std::stop_token stop) = 0;
  // The same places with a drawn map and photos of them, for the places card.
  virtual PlacesFound placesFound(const std::string& query, std::int64_t limit, const std::optional<UUID>& run,
                                  std::stop_token stop) = 0;
  // The rectangle of the map the name stands for; none when no such place is known.
  virtual std::optional<PlaceArea> area(const std::string& name, const std::optional<UUID>& run,
                                        std::stop_token stop) = 0;
};

}  // namespace ostrin
