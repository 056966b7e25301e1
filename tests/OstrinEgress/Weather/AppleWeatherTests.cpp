#include "OstrinEgress/Ledger/EgressLedger.hpp"
#include "OstrinEgress/Weather/AppleWeather.hpp"

#include "../Platform/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace ostrin::egress {
namespace {

// A map and weather service that answer what the test tells them.
class HeldSky final : public PlaceLocating, public WeatherForecasting {
 public:
  std::optional<LocatedPlace> located;
  std::function<void()> failForecast;
  std::vector<LocatedPlace> forecasts;

  std::optional<LocatedPlace> locate(const std::string&, std::stop_token) override { return located; }
  WeatherReport forecast(const LocatedPlace& place, std::stop_token) override {
    forecasts.push_back(place);
    if (failForecast) failForecast();
    WeatherReport report;
    report.place = place.name;
    report.timeZone = place.timeZone;
    report.attribution = "Weather";
    return report;
  }
};

class WeatherServiceTest : public testing::Test {
 protected:
  AppleWeather weather() { return AppleWeather(ledger, QueryGuard{{"annabel"}, 300, 8}, WeatherServices{sky, sky}); }
  // The ledger's entries as "service | framework | call | sent | failure".
  std::vector<std::string> lines() {
    std::vector<std::string> shown;
    for (const LedgerEntry& entry : ledger->entries()) {
      EXPECT_EQ(entry.purpose, LedgerEntry::Purpose::weather);
      EXPECT_EQ(entry.run, run);
      shown.push_back(entry.host + " | " + entry.method + " | " + entry.url + " | " + entry.query.value_or("") +
                      " | " + entry.failure.value_or(""));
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
    return EgressError::plain(EgressError::Kind::offline);
  }

  platform::TemporaryFolder folder;
  std::shared_ptr<EgressLedger> ledger = EgressLedger::open(folder.path() + "/egress-ledger.jsonl");
  std::shared_ptr<HeldSky> sky = std::make_shared<HeldSky>();
  std::optional<UUID> run = UUID::random();
};

TEST_F(WeatherServiceTest, LocatesThePlaceThenAsksForItsForecastEachCallInTheLedger) {
  sky->located = LocatedPlace{"Lisbon", 38.72225, -9.13934, "Europe/Lisbon", "Lisbon, Portugal"};
  EXPECT_EQ(weather().unreadyReason(), std::nullopt);
  const WeatherReport report = weather().weather(" Lisbon\n", run, {});
  EXPECT_EQ(report.place, "Lisbon");
  EXPECT_EQ(lines(), (std::vector<std::string>{"Apple Maps | MapKit | MKGeocodingRequest | Lisbon | ",
                                               "Apple Weather | WeatherKit | WeatherService.weather | Lisbon (38.722, "
                                               "-9.139) | "}));
}

TEST_F(WeatherServiceTest, APlaceTheMapCannotLocateIsNotForecast) {
  EXPECT_EQ(errorOf([&] { weather().weather("Atlantis ", run, {}); }),
            EgressError::withText(EgressError::Kind::placeNotFound, "Atlantis"));
  EXPECT_TRUE(sky->forecasts.empty());
  EXPECT_EQ(lines(), std::vector<std::string>{"Apple Maps | MapKit | MKGeocodingRequest | Atlantis | "});
}

TEST_F(WeatherServiceTest, AFailedForecastIsRecordedAndPassedOn) {
  sky->located = LocatedPlace{"Lisbon", 38.7, -9.1, "Europe/Lisbon", "Lisbon"};
  sky->failForecast = [] { throw EgressError::plain(EgressError::Kind::offline); };
  EXPECT_EQ(errorOf([&] { weather().weather("Lisbon", run, {}); }).kind(), EgressError::Kind::offline);
  EXPECT_EQ(lines().back(), "Apple Weather | WeatherKit | WeatherService.weather | Lisbon (38.700, -9.100) | no connection");
  EXPECT_EQ(errorOf([&] { weather().weather("  ", run, {}); }).kind(), EgressError::Kind::queryRefused);
  EXPECT_EQ(lines().size(), 2u);
}

}  // namespace
}  // namespace ostrin::egress
