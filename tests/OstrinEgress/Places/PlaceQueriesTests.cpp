#include "OstrinEgress/Places/PlaceQueries.hpp"

#include <gtest/gtest.h>

namespace ostrin::egress {
namespace {

struct SplitCase {
  std::string words;
  std::optional<PlaceSplit> split;
};

TEST(PlaceQueries, SplitsAKindFromThePlaceAtTheFirstSeparatorOfTheListOrAtATrailingKind) {
  const std::vector<SplitCase> cases{
      {"cafes near the station", PlaceSplit{"cafes", "the station"}},
      {"coffee in Paris", PlaceSplit{"coffee", "Paris"}},
      // " near " comes before " in " in the list, whatever stands first.
      {"museums near Soho in London", PlaceSplit{"museums", "Soho, London"}},
      {"hotels next to the station near the park", PlaceSplit{"hotels next to the station", "the park"}},
      {"is there a good bakery around here?", PlaceSplit{"bakery", "here"}},
      {"Pubs NEAR Covent Garden", PlaceSplit{"Pubs", "Covent Garden"}},
      {"find me a quiet little place to sit and read near the river", std::nullopt},
      {"near the station", std::nullopt},
      {"Lisbon cafés", PlaceSplit{"cafés", "Lisbon"}},
      {"Lisbon Cafes", PlaceSplit{"Cafes", "Lisbon"}},
      {"vegan cafes", std::nullopt},
      {"best cafes", std::nullopt},
      {"cafes", std::nullopt},
      {"the Upper West Side bookstores", PlaceSplit{"bookstores", "Upper West Side"}},
      {"the Upper West Side Manhattan bookstores", std::nullopt},
      {"  \tLondon petrol stations.\n", PlaceSplit{"petrol stations", "London"}},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(splitPlaceQuery(c.words), c.split) << c.words;
}

struct KindCase {
  std::string kind;
  std::optional<std::set<std::string>> categories;
};

TEST(PlaceQueries, TurnsAKindIntoItsCategoriesBySingularFoldedWords) {
  const std::vector<KindCase> cases{
      {"Coffee-shop", std::set<std::string>{"Cafe"}},
      {"Café", std::set<std::string>{"Cafe"}},
      {"bakeries", std::set<std::string>{"Bakery"}},
      {"car park", std::nullopt},
      {"parks", std::set<std::string>{"Park", "National park"}},
      {"theatre", std::nullopt},
      {"movie theatre", std::set<std::string>{"Movie theater"}},
      {"cinema", std::set<std::string>{"Movie theater"}},
      {"petrol station", std::set<std::string>{"Gas station"}},
      {"station", std::nullopt},
      {"gyms", std::set<std::string>{"Fitness center"}},
      {"pubs", std::set<std::string>{"Nightlife", "Brewery"}},
      {"glass", std::nullopt},
  };
  for (const KindCase& c : cases) {
    const auto found = kindCategories(c.kind);
    ASSERT_EQ(found.has_value(), c.categories.has_value()) << c.kind;
    if (found) {
      EXPECT_EQ(found->categories, *c.categories) << c.kind;
    }
  }
  EXPECT_EQ(kindCategories("bakery")->nameWords, (std::vector<std::string>{"bakery", "bakehouse", "boulangerie"}));
}

TEST(PlaceQueries, NamesCategoriesAndFindsTheirSymbols) {
  EXPECT_EQ(categoryName("FitnessCenter"), "Fitness center");
  EXPECT_EQ(categoryName("MKPOICategoryNationalPark"), "National park");
  EXPECT_EQ(categoryName("MKPOICategoryGasStation"), "Gas station");
  EXPECT_EQ(categoryName("Cafe"), "Cafe");
  EXPECT_EQ(categorySymbol("GasStation"), "fuelpump.fill");
  EXPECT_EQ(categorySymbol("Kayaking"), "figure.outdoor.rowing");
  EXPECT_EQ(categorySymbol("gasstation"), std::nullopt);
  EXPECT_EQ(symbolFallback("figure.outdoor.rowing"), "figure.rower");
  EXPECT_EQ(symbolFallback("figure.skateboarding"), "figure.skating");
  EXPECT_EQ(symbolFallback("mappin"), std::nullopt);
}

PlaceResult placeAt(std::string name, double latitude, double longitude) {
  PlaceResult place;
  place.name = std::move(name);
  place.latitude = latitude;
  place.longitude = longitude;
  return place;
}

TEST(PlaceQueries, MeasuresDistancesOnTheEllipsoid) {
  // Geodetic survey pairs with their published ellipsoidal distances.
  EXPECT_NEAR(ellipsoidMetres(-37.95103341666667, 144.42486789, -37.65282113888889, 143.92649552777778), 54972.271,
              0.001);
  EXPECT_NEAR(ellipsoidMetres(50.06632222, -5.71475, 58.64402222, -3.07009444), 969954.166, 0.5);
  EXPECT_EQ(ellipsoidMetres(51.5, -0.12, 51.5, -0.12), 0);
  // Nearly opposite points still get a distance, about half the way round.
  EXPECT_NEAR(ellipsoidMetres(0, 0, 0.5, 179.7), 20003931.0, 60000);
}

TEST(PlaceQueries, MeasuresFromThePointOrFromTheMiddleOfTheResults) {
  EXPECT_TRUE(placeDistances({}, 0, 0, true).empty());
  const auto single = placeDistances({placeAt("Alone", 48.85, 2.35)}, 0, 0, true);
  EXPECT_EQ(single[0].metres, 0.0);

  const auto measured =
      placeDistances({placeAt("North", 0.01, 0), placeAt("South", -0.01, 0), placeAt("East", 0, 0.02)}, 0, 0, false);
  ASSERT_EQ(measured.size(), 3u);
  EXPECT_EQ(measured[0].name, "North");
  EXPECT_NEAR(*measured[0].metres, 1105.74, 0.01);
  EXPECT_NEAR(*measured[1].metres, 1105.74, 0.01);
  EXPECT_NEAR(*measured[2].metres, 2226.39, 0.01);

  // The middle of the box holding them is (0, 0.01).
  const auto fromMiddle =
      placeDistances({placeAt("North", 0.01, 0), placeAt("South", -0.01, 0), placeAt("East", 0, 0.02)}, 9, 9, true);
  EXPECT_NEAR(*fromMiddle[2].metres, 1113.19, 0.01);
}

}  // namespace
}  // namespace ostrin::egress
