#pragma once
// The small adapters through which the maps and weather services reach a map
// service: a search for places, the location of a place name and the area a
// name stands for. Each answers none, or an empty list, when the map service
// knows no such place, which is no error; any other failure is thrown. The
// adapters know nothing of the ledger or the query guard: the services check
// the words and record every call before they ask.

#include "OstrinSpec/Network/EgressError.hpp"
#include "OstrinSpec/Network/PlaceResult.hpp"
#include "OstrinSpec/Personal/PlaceArea.hpp"

#include <cstdint>
#include <exception>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::egress {

// A place the map service located.
struct LocatedPlace {
  // The place's own name.
  std::string name;
  // Degrees.
  double latitude = 0;
  double longitude = 0;
  // A time-zone identifier.
  std::string timeZone;
  // How the place is shown to the person and written into the ledger.
  std::string title;

  bool operator==(const LocatedPlace&) const = default;
};

class MapSearching {
 public:
  virtual ~MapSearching();
  // At most limit places for the words, in the map service's order; with a
  // place, points of interest around it only.
  virtual std::vector<PlaceResult> search(const std::string& words, std::int64_t limit,
                                          const std::optional<LocatedPlace>& near, std::stop_token stop) = 0;
};

class PlaceLocating {
 public:
  virtual ~PlaceLocating();
  virtual std::optional<LocatedPlace> locate(const std::string& words, std::stop_token stop) = 0;
};

class AreaSearching {
 public:
  virtual ~AreaSearching();
  virtual std::optional<PlaceArea> area(const std::string& words, std::stop_token stop) = 0;
};

// A failure of a service the program calls, as the engine is told it: an
// EgressError as it is, none for a cancellation, anything else a failed
// connection to the service, with the error's words or else `failed`.
std::optional<EgressError> serviceFailure(const std::exception_ptr& error, std::string_view service,
                                          std::string_view failed);

// The map service's failures, named "Apple Maps".
std::optional<EgressError> mapKitFailure(const std::exception_ptr& error);

}  // namespace ostrin::egress
