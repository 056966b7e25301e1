#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Network/PlacesFound.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {

MapPicture twoPinMap() {
  return MapPicture{{0xFF, 0xD8}, {0xFF, 0xD9, 0x00}, 600, 400.5, {{0.25, 0.75}, {1, 0}}};
}

TEST(PlacesFound, JSONFormsWithAndWithoutAreaAndMap) {
  const PlaceResult cafe{"Cafe", "1 High St", std::nullopt, std::nullopt, std::nullopt,
                         51.5,   -0.5,        std::nullopt, 120,          std::nullopt};
  struct Case {
    PlacesFound found;
    std::string text;
  };
  const Case cases[] = {
      {{"pharmacy", std::nullopt, {}, std::nullopt}, R"({"query":"pharmacy","places":[]})"},
      {{"cafes", "Soho", {cafe, cafe}, twoPinMap()},
       R"({"query":"cafes","area":"Soho","places":[)"
       R"({"name":"Cafe","address":"1 High St","latitude":51.5,"longitude":-0.5,"metres":120},)"
       R"({"name":"Cafe","address":"1 High St","latitude":51.5,"longitude":-0.5,"metres":120}],)"
       R"("map":{"light":"/9g=","dark":"/9kA","width":600,"height":400.5,)"
       R"("pins":[{"x":0.25,"y":0.75},{"x":1,"y":0}]}})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(encodedText(c.found), c.text);
    EXPECT_EQ(decodedFromText<PlacesFound>(c.text), c.found) << c.text;
  }
}

TEST(PlacesFound, ReadingRefusesMissingOrMalformedParts) {
  EXPECT_EQ(decodedFromText<PlacesFound>(R"({"query":"q","area":null,"places":[],"map":null,"extra":1})"),
            (PlacesFound{"q", std::nullopt, {}, std::nullopt}));
  const char* refused[] = {
      R"({"places":[]})",
      R"({"query":"q"})",
      R"({"query":"q","places":[{"name":"n"}]})",
      R"({"query":"q","places":[],"map":{"light":"","dark":"","width":1,"height":1}})",
      R"({"query":"q","places":[],"map":{"light":"","dark":"","width":1,"height":1,"pins":[{"x":0}]}})",
      R"({"query":"q","places":[],"map":{"light":"#","dark":"","width":1,"height":1,"pins":[]}})",
      R"({"query":"q","places":[],"map":{"dark":"","width":1,"height":1,"pins":[]}})",
  };
  for (const char* text : refused) EXPECT_THROW(decodedFromText<PlacesFound>(text), CodingError) << text;
}

TEST(MapPicture, ComparesAndHashesEveryFieldAndPin) {
  MapPicture otherY = twoPinMap();
  otherY.pins[1].y = 0.5;
  MapPicture otherDark = twoPinMap();
  otherDark.dark.pop_back();
  MapPicture fewerPins = twoPinMap();
  fewerPins.pins.pop_back();
  EXPECT_NE(twoPinMap(), otherY);
  const std::unordered_set<MapPicture> set{twoPinMap(), otherY, otherDark, fewerPins};
  EXPECT_EQ(set.size(), 4U);
  EXPECT_TRUE(set.contains(twoPinMap()));
}

}  // namespace
}  // namespace ostrin
