#include "OstrinEgress/Ledger/EgressLedger.hpp"
#include "OstrinEgress/Places/AppleMapsPlaces.hpp"
#include "OstrinEgress/Places/PlaceQueries.hpp"

#include "../Platform/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <stdexcept>

namespace ostrin::egress {
namespace {

using ErrorKind = EgressError::Kind;

// A map service that answers what the test tells it and notes every ask.
class HeldMapService final : public MapSearching, public PlaceLocating, public AreaSearching {
 public:
  std::optional<LocatedPlace> located;
  std::optional<PlaceArea> named;
  std::vector<PlaceResult> near;
  std::vector<PlaceResult> anywhere;
  std::function<void()> failSearch;
  std::vector<std::string> asked;

  std::vector<PlaceResult> search(const std::string& words, std::int64_t limit,
                                  const std::optional<LocatedPlace>& place, std::stop_token) override {
    asked.push_back("search " + words + (place ? " near " + place->title : "") + " " + std::to_string(limit));
    if (failSearch) failSearch();
    std::vector<PlaceResult> found = place ? near : anywhere;
    if (static_cast<std::int64_t>(found.size()) > limit) found.resize(static_cast<std::size_t>(limit));
    return found;
  }
  std::optional<LocatedPlace> locate(const std::string& words, std::stop_token) override {
    asked.push_back("locate " + words);
    return located;
  }
  std::optional<PlaceArea> area(const std::string& words, std::stop_token) override {
    asked.push_back("area " + words);
    return named;
  }
};

PlaceResult placeNamed(std::string name, double latitude, double longitude,
                       std::optional<std::string> category = std::nullopt) {
  PlaceResult place;
  place.name = std::move(name);
  place.address = "London";
  place.category = std::move(category);
  place.latitude = latitude;
  place.longitude = longitude;
  return place;
}

class MapSearchTest : public testing::Test {
 protected:
  AppleMapsPlaces places() {
    return AppleMapsPlaces(ledger, QueryGuard{{"annabel"}, 300, 8},
                           MapServices{service, service, service});
  }
  // The ledger's entries as "call | sent | failure".
  std::vector<std::string> lines() {
    std::vector<std::string> shown;
    for (const LedgerEntry& entry : ledger->entries()) {
      EXPECT_EQ(entry.host, "Apple Maps");
      EXPECT_EQ(entry.method, "MapKit");
      EXPECT_EQ(entry.framework, "MapKit");
      EXPECT_EQ(entry.purpose, LedgerEntry::Purpose::places);
      EXPECT_EQ(entry.run, run);
      shown.push_back(entry.url + " | " + entry.query.value_or("") + " | " + entry.failure.value_or(""));
    }
    return shown;
  }
  EgressError errorOf(const std::function<void()>& call) {
    try {
      call();
    } catch (const EgressError& error) {
      return error;
    }
    ADD_FAILURE() << "no EgressError";
    return EgressError::plain(ErrorKind::offline);
  }

  platform::TemporaryFolder folder;
  std::string path = folder.path() + "/egress-ledger.jsonl";
  std::shared_ptr<EgressLedger> ledger = EgressLedger::open(path);
  std::shared_ptr<HeldMapService> service = std::make_shared<HeldMapService>();
  std::optional<UUID> run = UUID::random();
  const LocatedPlace soho{"Soho", 51.5136, -0.1365, "Europe/London", "Soho, London"};
};

TEST_F(MapSearchTest, AKindNearALocatedPlaceIsFilteredByKindAndOrderedNearestFirst) {
  service->located = soho;
  service->near = {placeNamed("Bar Italia", 51.5138, -0.1317, "Nightlife"),
                   placeNamed("Far Cafe", 51.5300, -0.1365, "Cafe"),
                   placeNamed("The Coffee House", 51.5137, -0.1366),
                   placeNamed("Coffeeshops Inc", 51.5136, -0.1364),
                   placeNamed("Near Caf\u00E9", 51.5140, -0.1365, "Cafe")};
  const PlacesFound found = places().search("  cafes near Soho\n", 6, run, false, {});
  EXPECT_EQ(service->asked, (std::vector<std::string>{"locate Soho", "search cafes near Soho, London 25"}));
  EXPECT_EQ(lines(), (std::vector<std::string>{"MKGeocodingRequest | Soho | ",
                                               "MKLocalSearch near Soho, London | cafes | "}));
  EXPECT_EQ(found.query, "cafes near Soho");
  EXPECT_EQ(found.area, "Soho, London");
  std::vector<std::string> names;
  for (const PlaceResult& place : found.places) names.push_back(place.name);
  EXPECT_EQ(names, (std::vector<std::string>{"The Coffee House", "Near Caf\u00E9", "Far Cafe"}));
  EXPECT_NEAR(*found.places[2].metres, 1825, 2);
  EXPECT_FALSE(found.map.has_value());
}

TEST_F(MapSearchTest, WidensToTheWholeQueryWhenThePlaceIsUnknownOrHasNothingNearIt) {
  service->anywhere = {placeNamed("Cafe Nowhere", 1, 1, "Cafe")};
  const PlacesFound unknown = places().search("cafes near Atlantis", 6, run, false, {});
  EXPECT_EQ(lines(), (std::vector<std::string>{"MKGeocodingRequest | Atlantis | ",
                                               "MKLocalSearch, the area a place names | Atlantis | ",
                                               "MKLocalSearch | cafes near Atlantis | "}));
  EXPECT_EQ(unknown.area, std::nullopt);
  ASSERT_EQ(unknown.places.size(), 1u);
  EXPECT_EQ(unknown.places[0].metres, 0.0);

  service->located = soho;
  const PlacesFound nothingNear = places().search("cafes near Soho", 6, run, false, {});
  EXPECT_EQ(service->asked.back(), "search cafes near Soho 25");
  EXPECT_EQ(nothingNear.area, std::nullopt);
}

TEST_F(MapSearchTest, APlaceFoundAsAnAreaIsSearchedNearFromItsMiddle) {
  service->named = PlaceArea{"Lisbon", 38.6, 38.8, -9.3, -9.1};
  service->near = {placeNamed("Museu", 38.7, -9.2, "Museum")};
  const PlacesFound found = places().search("museums in Lisbon", 6, run, false, {});
  EXPECT_EQ(lines().back(), "MKLocalSearch near Lisbon | museums | ");
  EXPECT_EQ(found.area, "Lisbon");
  EXPECT_NEAR(*found.places[0].metres, 0, 1e-6);
}

TEST_F(MapSearchTest, HoldsTheLimitWithinOneToTenAndKeepsAllWhenNoneIsOfTheKind) {
  for (int i = 0; i < 25; ++i) service->anywhere.push_back(placeNamed("Place " + std::to_string(i), i * 0.01, 0));
  EXPECT_EQ(places().search("Big Ben", 0, run, false, {}).places.size(), 1u);
  EXPECT_EQ(places().search("Big Ben", 25, run, false, {}).places.size(), 10u);
  EXPECT_EQ(service->asked.back(), "search Big Ben 10");

  service->located = soho;
  service->near = {placeNamed("Yoga Loft", 51.52, -0.13), placeNamed("Pilates Place", 51.51, -0.13),
                   placeNamed("Spin Studio", 51.50, -0.13)};
  const PlacesFound none = places().search("bakeries near Soho", 2, run, false, {});
  ASSERT_EQ(none.places.size(), 2u);
  EXPECT_EQ(none.places[0].name, "Pilates Place");
}

TEST_F(MapSearchTest, AFailedCallEndsTheSearchWithItsLineAndTheTranslatedError) {
  service->failSearch = [] { throw std::runtime_error("the server went away"); };
  EXPECT_EQ(errorOf([&] { places().search("Big Ben", 6, run, false, {}); }),
            EgressError::withText(ErrorKind::connectionFailed, "Apple Maps: the server went away"));
  service->failSearch = [] { throw EgressError::plain(ErrorKind::timedOut); };
  EXPECT_EQ(errorOf([&] { places().search("Big Ben", 6, run, false, {}); }).kind(), ErrorKind::timedOut);
  EXPECT_EQ(lines(), (std::vector<std::string>{"MKLocalSearch | Big Ben | connection failed",
                                               "MKLocalSearch | Big Ben | timed out"}));
}

TEST_F(MapSearchTest, NothingIsAskedWhenTheLedgerCannotBeWritten) {
  ledger = EgressLedger::open(path, {[](int, std::span<const std::byte>) { return ENOSPC; }, [](int) { return 0; }});
  EXPECT_EQ(errorOf([&] { places().search("Big Ben", 6, run, false, {}); }).kind(), ErrorKind::ledgerUnavailable);
  EXPECT_TRUE(service->asked.empty());
}

TEST_F(MapSearchTest, AnAreaComesFromTheAreaSearchElseAroundTheLocatedPlace) {
  service->named = PlaceArea{"Lisbon", 38.6, 38.8, -9.3, -9.1};
  EXPECT_EQ(places().area(" Lisbon ", run, {}), service->named);
  service->named.reset();
  service->located = soho;
  EXPECT_EQ(places().area("Soho", run, {}), PlaceArea::around("Soho, London", 51.5136, -0.1365, 0.55, 0.55, 6));
  service->located.reset();
  EXPECT_EQ(places().area("Atlantis", run, {}), std::nullopt);
  EXPECT_EQ(lines(), (std::vector<std::string>{"MKLocalSearch, the area a place names | Lisbon | ",
                                               "MKLocalSearch, the area a place names | Soho | ",
                                               "MKGeocodingRequest | Soho | ",
                                               "MKLocalSearch, the area a place names | Atlantis | ",
                                               "MKGeocodingRequest | Atlantis | "}));
}

TEST(PlaceKinds, KeepResultsOfTheKindByCategoryOrAWholeNameWord) {
  const KindCategories cafes = *kindCategories("cafes");
  const std::vector<PlaceResult> results{placeNamed("Bar", 0, 0, "Nightlife"), placeNamed("CAF\u00C9 ROUGE", 0, 0),
                                         placeNamed("Espressos & Co", 0, 0), placeNamed("Cafeteria", 0, 0),
                                         placeNamed("Blue", 0, 0, "Cafe")};
  std::vector<std::string> kept;
  for (const PlaceResult& place : filterByKind(results, cafes)) kept.push_back(place.name);
  EXPECT_EQ(kept, (std::vector<std::string>{"CAF\u00C9 ROUGE", "Espressos & Co", "Blue"}));
  EXPECT_EQ(filterByKind({placeNamed("Cafeteria", 0, 0)}, cafes).size(), 1u);
}

}  // namespace
}  // namespace ostrin::egress
