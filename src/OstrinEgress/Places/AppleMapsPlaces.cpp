#include "OstrinEgress/Places/AppleMapsPlaces.hpp"

#include "OstrinEgress/Ledger/EgressLedger.hpp"
#include "OstrinEgress/Places/PlaceQueries.hpp"
#include "OstrinSpec/Network/FrameworkRequest.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"

#include <algorithm>
#include <chrono>

namespace ostrin::egress {

AppleMapsPlaces::AppleMapsPlaces(std::shared_ptr<EgressLedger> ledger, QueryGuard queryGuard)
    : AppleMapsPlaces(std::move(ledger), std::move(queryGuard), std::nullopt) {}

AppleMapsPlaces::AppleMapsPlaces(std::shared_ptr<EgressLedger> ledger, QueryGuard queryGuard,
                                 std::optional<MapServices> services)
    : ledger_(std::move(ledger)), queryGuard_(std::move(queryGuard)), services_(std::move(services)) {}

std::string AppleMapsPlaces::checked(const std::string& words) const {
  std::string trimmed(trimmingSpacesAndLineBreaks(words));
  queryGuard_.check(trimmed);
  if (!services_) throw EgressError::withText(EgressError::Kind::notSetUp, std::string(notSetUpText));
  return trimmed;
}

template <class T>
T AppleMapsPlaces::recorded(const std::string& call, const std::string& sent, const std::optional<UUID>& run,
                            const std::function<T()>& operation) const {
  return ledger_->recordFrameworkCall(FrameworkRequest{LedgerEntry::Purpose::places, "Apple Maps", "MapKit", call, sent, run},
                                     mapKitFailure, operation);
}

PlacesFound AppleMapsPlaces::search(const std::string& query, std::int64_t limit, const std::optional<UUID>& run,
                                    bool, std::stop_token stop) const {
  const std::string trimmed = checked(query);
  const auto kept = static_cast<std::size_t>(std::clamp<std::int64_t>(limit, 1, 10));
  const MapServices& map = *services_;

  std::optional<LocatedPlace> known;
  const auto split = splitPlaceQuery(trimmed);
  const auto kind = split ? kindCategories(split->kind) : std::nullopt;
  const std::int64_t searchLimit = kind ? 25 : static_cast<std::int64_t>(kept);
  std::optional<std::vector<PlaceResult>> results;
  if (split) {
    known = recorded<std::optional<LocatedPlace>>("MKGeocodingRequest", split->place, run,
                                                  [&] { return map.locator->locate(split->place, stop); });
    if (!known) {
      const auto area = recorded<std::optional<PlaceArea>>(
          "MKLocalSearch, the area a place names", split->place, run, [&] { return map.areas->area(split->place, stop); });
      if (area) {
        known = LocatedPlace{area->name, (area->minLatitude + area->maxLatitude) * 0.5,
                             (area->minLongitude + area->maxLongitude) * 0.5, "GMT", area->name};
      }
    }
    if (known) {
      auto near = recorded<std::vector<PlaceResult>>("MKLocalSearch near " + known->title, split->kind, run,
                                                     [&] { return map.searcher->search(split->kind, searchLimit, known, stop); });
      if (near.empty()) {
        known.reset();
      } else {
        results = std::move(near);
      }
    }
  }
  if (!results) {
    results = recorded<std::vector<PlaceResult>>(
        "MKLocalSearch", trimmed, run, [&] { return map.searcher->search(trimmed, searchLimit, std::nullopt, stop); });
  }

  std::vector<PlaceResult> found = kind ? filterByKind(std::move(*results), *kind) : std::move(*results);
  found = known ? placeDistances(std::move(found), known->latitude, known->longitude, false)
                : placeDistances(std::move(found), 0, 0, true);
  if (kind && known) {
    std::stable_sort(found.begin(), found.end(), [](const PlaceResult& a, const PlaceResult& b) {
      if (!a.metres || !b.metres) return a.metres.has_value() && !b.metres.has_value();
      return *a.metres < *b.metres;
    });
  }
  if (found.size() > kept) found.resize(kept);
  return PlacesFound{trimmed, known ? std::optional(known->title) : std::nullopt, std::move(found), std::nullopt};
}

std::vector<PlaceResult> AppleMapsPlaces::places(const std::string& query, std::int64_t limit,
                                                 const std::optional<UUID>& run, std::stop_token stop) const {
  return search(query, limit, run, false, std::move(stop)).places;
}

std::optional<PlaceArea> AppleMapsPlaces::area(const std::string& name, const std::optional<UUID>& run,
                                               std::stop_token stop) const {
  const std::string trimmed = checked(name);
  const MapServices& map = *services_;
  if (auto area = recorded<std::optional<PlaceArea>>("MKLocalSearch, the area a place names", trimmed, run,
                                                     [&] { return map.areas->area(trimmed, stop); })) {
    return area;
  }
  const auto located = recorded<std::optional<LocatedPlace>>("MKGeocodingRequest", trimmed, run,
                                                             [&] { return map.locator->locate(trimmed, stop); });
  if (!located) return std::nullopt;
  return PlaceArea::around(located->title, located->latitude, located->longitude, 0.55, 0.55, 6);
}

}  // namespace ostrin::egress
