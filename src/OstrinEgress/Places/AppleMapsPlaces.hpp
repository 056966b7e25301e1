#pragma once
// The places service: which places match some words (a kind of place near a
// named place, or one named place), the same for a reply card, and the
// rectangle of the map a place name stands for. The words pass the query
// guard before anything else; then the words are split into a kind and a
// place, the place is located, places are searched near it, filtered by
// kind and ordered by distance. Every call to the map service is written to
// the network ledger before it is made and its result after. This system has
// no map service of its own, so the service made for it answers every call,
// once the words pass the guard, that maps are not set up: nothing is sent
// and nothing is written to the ledger.

#include "OstrinEgress/Guard/QueryGuard.hpp"
#include "OstrinEgress/Places/MapAdapters.hpp"
#include "OstrinSpec/Coding/UUID.hpp"
#include "OstrinSpec/Network/PlaceResult.hpp"
#include "OstrinSpec/Network/PlacesFound.hpp"
#include "OstrinSpec/Personal/PlaceArea.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::egress {

class EgressLedger;

// The map service's search, location and area lookups.
struct MapServices {
  std::shared_ptr<MapSearching> searcher;
  std::shared_ptr<PlaceLocating> locator;
  std::shared_ptr<AreaSearching> areas;
};

class AppleMapsPlaces {
 public:
  // What every call says on a system without a map service.
  static constexpr std::string_view notSetUpText = "Maps are not part of this copy of Ostrin. Nothing was sent.";

  // Over the network ledger and this system's map service, of which there is
  // none here; the words are checked by the guard.
  AppleMapsPlaces(std::shared_ptr<EgressLedger> ledger, QueryGuard queryGuard);
  // Over the map service given; none gives a service that is not set up.
  AppleMapsPlaces(std::shared_ptr<EgressLedger> ledger, QueryGuard queryGuard, std::optional<MapServices> services);

  // At most limit places (held within 1...10) for the query. A search with
  // pictures adds no map or photos here: this system draws neither. Throws
  // EgressError: queryRefused for words the guard refuses before anything
  // else, notSetUp without a map service, ledgerUnavailable when the ledger
  // cannot be written, and the map service's failures.
  PlacesFound search(const std::string& query, std::int64_t limit, const std::optional<UUID>& run, bool withPictures,
                     std::stop_token stop) const;
  // The places of a search without pictures.
  std::vector<PlaceResult> places(const std::string& query, std::int64_t limit, const std::optional<UUID>& run,
                                  std::stop_token stop) const;
  // The area a place name stands for: the map service's area for the name,
  // else a rectangle around the located place; none when no such place is
  // known. Throws as search does.
  std::optional<PlaceArea> area(const std::string& name, const std::optional<UUID>& run, std::stop_token stop) const;

 private:
  // The trimmed words once the guard lets them through and a map service is there.
  std::string checked(const std::string& words) const;
  // The map service's answer to one call, with the call's leaving line in the
  // ledger before it is made and its result line after.
  template <class T>
  T recorded(const std::string& call, const std::string& sent, const std::optional<UUID>& run,
             const std::function<T()>& operation) const;

  std::shared_ptr<EgressLedger> ledger_;
  QueryGuard queryGuard_;
  std::optional<MapServices> services_;
};

}  // namespace ostrin::egress
