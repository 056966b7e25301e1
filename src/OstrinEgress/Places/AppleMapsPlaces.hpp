#pragma once
// The places service: which places match some words (a kind of place near a
// named place, or one named place), the same for a reply card, and the
// rectangle of the map a place name stands for. The words pass the query
// guard before anything else. This system has no map service of its own, so
// the service made for it answers every call, once the words pass the guard,
// that maps are not set up: nothing is sent and nothing is written to the
// network ledger.

#include "OstrinEgress/Guard/QueryGuard.hpp"
#include "OstrinSpec/Coding/UUID.hpp"
#include "OstrinSpec/Network/PlaceResult.hpp"
#include "OstrinSpec/Network/PlacesFound.hpp"
#include "OstrinSpec/Personal/PlaceArea.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::egress {

class EgressLedger;

class AppleMapsPlaces {
 public:
  // What every call says on a system without a map service.
  static constexpr std::string_view notSetUpText = "Maps are not part of this copy of Ostrin. Nothing was sent.";

  // Over the network ledger, with the words checked by the guard.
  AppleMapsPlaces(std::shared_ptr<EgressLedger> ledger, QueryGuard queryGuard);

  // At most limit places (held within 1...10) for the query. Throws
  // EgressError: queryRefused for words the guard refuses, notSetUp here.
  PlacesFound search(const std::string& query, std::int64_t limit, const std::optional<UUID>& run, bool withPictures,
                     std::stop_token stop) const;
  // The places of a search without pictures.
  std::vector<PlaceResult> places(const std::string& query, std::int64_t limit, const std::optional<UUID>& run,
                                  std::stop_token stop) const;
  // The area a place name stands for; none when no such place is known.
  // Throws as search does.
  std::optional<PlaceArea> area(const std::string& name, const std::optional<UUID>& run, std::stop_token stop) const;

 private:
  // Checks the trimmed words with the guard, then throws notSetUp: there is
  // no map service to ask.
  [[noreturn]] void refuseUnset(const std::string& words) const;

  std::shared_ptr<EgressLedger> ledger_;
  QueryGuard queryGuard_;
};

}  // namespace ostrin::egress
