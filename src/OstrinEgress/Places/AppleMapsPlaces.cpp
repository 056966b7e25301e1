#include "OstrinEgress/Places/AppleMapsPlaces.hpp"

#include "OstrinEgress/Ledger/EgressLedger.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"

namespace ostrin::egress {

AppleMapsPlaces::AppleMapsPlaces(std::shared_ptr<EgressLedger> ledger, QueryGuard queryGuard)
    : ledger_(std::move(ledger)), queryGuard_(std::move(queryGuard)) {}

void AppleMapsPlaces::refuseUnset(const std::string& words) const {
  queryGuard_.check(trimmingSpacesAndLineBreaks(words));
  throw EgressError::withText(EgressError::Kind::notSetUp, std::string(notSetUpText));
}

PlacesFound AppleMapsPlaces::search(const std::string& query, std::int64_t, const std::optional<UUID>&, bool,
                                    std::stop_token) const {
  refuseUnset(query);
}

std::vector<PlaceResult> AppleMapsPlaces::places(const std::string& query, std::int64_t limit,
                                                 const std::optional<UUID>& run, std::stop_token stop) const {
  return search(query, limit, run, false, std::move(stop)).places;
}

std::optional<PlaceArea> AppleMapsPlaces::area(const std::string& name, const std::optional<UUID>&,
                                               std::stop_token) const {
  refuseUnset(name);
}

}  // namespace ostrin::egress
