#include "OstrinSpec/Network/WebText.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace ostrin {
namespace {

WebText sample() {
  return {"Tides", "https://en.example.org/wiki/Tide", "Encyclopedia", WebText::Part::opening,
          "Tides are the rise and fall of sea levels.", "2026-12-17T11:05:36Z", "Rise and fall of the sea"};
}

EarlierResult resultWith(std::vector<Records> records) {
  EarlierResult result;
  result.step = 0;
  result.producer = "look_up";
  result.records = std::move(records);
  return result;
}

TEST(WebText, TravelsAsJSONAndBack) {
  EXPECT_EQ(WebText::fromJSON(sample().json()), sample());
  const Evidence quote{"rise and fall", "tides", "Tides", "https://en.example.org/wiki/Tide", "Encyclopedia",
                       WebText::Part::page, "2026-12-17T11:05:36Z", 3};
  EXPECT_EQ(Evidence::fromJSON(quote.json()), quote);
  Evidence moved = quote;
  moved.position = 4;
  EXPECT_NE(moved, quote);

  JSONValue::Object members = *sample().json().objectValue();
  members["part"] = "chapter";
  EXPECT_EQ(WebText::fromJSON(JSONValue(members)), std::nullopt);
  const WebText notText{"t", "a", "p", WebText::Part::page, "bad \xff", "r", ""};
  EXPECT_TRUE(notText.json().isNull());
}

TEST(WebText, CarriedTextsComeOnlyFromTheirKindAndReadableItems) {
  JSONValue::Object withoutRead = *sample().json().objectValue();
  withoutRead.erase("read");
  WebText second = sample();
  second.part = WebText::Part::entry;
  const std::vector<EarlierResult> earlier = {
      resultWith({Records{std::string(webTextLabel), {sample().json(), JSONValue(withoutRead)}},
                  Records{"notes", {second.json()}}}),
      resultWith({}),
      resultWith({Records{std::string(webTextLabel), {second.json()}}}),
  };
  EXPECT_EQ(WebText::carried(earlier), (std::vector<WebText>{sample(), second}));
  EXPECT_TRUE(Evidence::carried(earlier).empty());
  EXPECT_TRUE(WebText::carried({}).empty());
}

TEST(WebText, StampsReadingToTheWholeSecond) {
  using namespace std::chrono;
  EXPECT_EQ(WebText::readStamp(Date(milliseconds(1'765'000'000'999))), "2025-12-06T05:46:40Z");
  EXPECT_EQ(WebText::readStamp(Date(milliseconds(-1))), "1969-12-31T23:59:59Z");
}

}  // namespace
}  // namespace ostrin
