#include "OstrinTools/Web/PlacesTool.hpp"

#include "OstrinSpec/Network/PlaceFinding.hpp"
#include "OstrinSpec/Personal/PlaceArea.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace ostrin::tools {
namespace {

using PlaceFailureKind = ToolFailure::Kind;

class HeldPlaces final : public PlaceFinding {
 public:
  PlacesFound found;
  std::function<void()> fail;
  std::vector<std::pair<std::string, std::int64_t>> asked;

  std::vector<PlaceResult> places(const std::string&, std::int64_t, const std::optional<UUID>&,
                                  std::stop_token) override {
    ADD_FAILURE() << "the tool asks for the places card";
    return {};
  }
  PlacesFound placesFound(const std::string& query, std::int64_t limit, const std::optional<UUID>&,
                          std::stop_token) override {
    asked.emplace_back(query, limit);
    if (fail) fail();
    return found;
  }
  std::optional<PlaceArea> area(const std::string&, const std::optional<UUID>&, std::stop_token) override {
    return std::nullopt;
  }
};

PlaceResult cafe(std::string name) {
  PlaceResult place;
  place.name = std::move(name);
  place.address = "1 High Street, London";
  place.latitude = 51.5;
  place.longitude = -0.12;
  return place;
}

class PlacesToolTest : public testing::Test {
 protected:
  ToolContext context(bool withPlaces = true) const {
    ToolContext made(UUID::random(), Scope("/home/ana", {"/home/ana/Documents"}, {}, "/s/Holding"), nullptr, nullptr,
                     nullptr, nullptr, withPlaces ? places : nullptr);
    made.locale = Locale{"en_GB"};
    return made;
  }
  static ToolCall call(JSONValue query) { return ToolCall{"find_places", {{"query", std::move(query)}}}; }
  ToolFailure failureOf(const std::function<void()>& run) {
    try {
      run();
    } catch (const ToolFailure& failure) {
      return failure;
    }
    ADD_FAILURE() << "no failure";
    return ToolFailure(PlaceFailureKind::declined, "");
  }

  std::shared_ptr<HeldPlaces> places = std::make_shared<HeldPlaces>();
  PlacesTool tool{6};
};

TEST_F(PlacesToolTest, KeepsAtMostItsCountAndShowsThemAsACard) {
  places->found.query = "cafes near Soho";
  places->found.area = "Soho";
  for (int i = 1; i <= 9; ++i) places->found.places.push_back(cafe("Cafe " + std::to_string(i)));
  const ToolResult result = tool.run(call("cafes  near Soho"), context(), {});
  EXPECT_EQ(places->asked.back(), (std::pair<std::string, std::int64_t>{"cafes near Soho", 6}));
  EXPECT_EQ(result.count, 6);
  EXPECT_EQ(result.digest, "Apple Maps found 6 places for \"cafes near Soho\".");
  ASSERT_TRUE(result.rich.has_value());
  ASSERT_NE(result.rich->as<RichResult::Places>(), nullptr);
  const PlacesFound& card = result.rich->as<RichResult::Places>()->payload;
  EXPECT_EQ(card.places.size(), 6u);
  EXPECT_EQ(card.area, "Soho");
  EXPECT_EQ(result.data->member("places")->arrayValue()->size(), 6u);
  EXPECT_EQ(*result.data->member("attribution")->stringValue(), "Apple Maps");
  EXPECT_TRUE(result.detail->ends_with("\nSource: Apple Maps."));
  EXPECT_TRUE(result.records.empty());
}

TEST_F(PlacesToolTest, WritesEachPlaceWithWhatItHas) {
  EXPECT_EQ(PlacesTool::placeLine(1, cafe("Bare"), std::nullopt, Locale{"en_GB"}), "1. Bare\n   1 High Street, London");
  PlaceResult full = cafe("Full");
  full.category = "Cafe";
  full.metres = 1609.344;
  full.phone = "+44 20 7946 0000";
  full.website = "https://full.example/";
  const std::string distance = distanceText(1609.344, Locale{"en_GB"});
  EXPECT_EQ(PlacesTool::placeLine(2, full, std::nullopt, Locale{"en_GB"}),
            "2. Full (Cafe)\n   1 High Street, London\n   " + distance +
                " from the middle of the places found\n   phone +44 20 7946 0000\n   https://full.example/");
  EXPECT_TRUE(PlacesTool::placeLine(2, full, "Soho", Locale{"en_GB"}).find(distance + " from Soho\n") !=
              std::string::npos);
}

TEST_F(PlacesToolTest, SaysWhenNothingWasFound) {
  const ToolResult result = tool.run(call("yurts near Leeds"), context(), {});
  EXPECT_EQ(result.count, 0);
  EXPECT_EQ(result.digest, "Apple Maps found no place for \"yurts near Leeds\".");
  EXPECT_FALSE(result.rich.has_value());
  EXPECT_FALSE(result.detail.has_value());
}

TEST_F(PlacesToolTest, FailsBeforeSendingWithoutAServiceAndPassesTheServicesSentenceOn) {
  for (const auto& attempt : std::vector<std::function<void()>>{
           [&] { tool.plan(call("cafes"), context(false), {}); }, [&] { tool.run(call("cafes"), context(false), {}); }}) {
    EXPECT_EQ(failureOf(attempt),
              ToolFailure(PlaceFailureKind::unavailable, "Apple Maps is not connected in this session, so nothing was sent."));
  }
  EXPECT_TRUE(places->asked.empty());
  EXPECT_EQ(failureOf([&] { tool.run(call("   "), context(), {}); }).kind, PlaceFailureKind::invalid);

  const ToolFailure unset(PlaceFailureKind::unavailable, "Maps are not part of this copy of Ostrin. Nothing was sent.");
  places->fail = [&] { throw unset; };
  EXPECT_EQ(failureOf([&] { tool.run(call("cafes"), context(), {}); }), unset);
  places->fail = [] { throw std::runtime_error("The map service broke."); };
  EXPECT_EQ(failureOf([&] { tool.run(call("cafes"), context(), {}); }).message,
            "The map search for \"cafes\" was not carried out: The map service broke. Tell the user; do not retry with "
            "different words.");
}

}  // namespace
}  // namespace ostrin::tools
