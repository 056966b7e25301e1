#include "OstrinEgress/Ledger/EgressLedger.hpp"
#include "OstrinEgress/Places/AppleMapsPlaces.hpp"
#include "OstrinEgress/Services/FailureTranslating.hpp"
#include "OstrinEgress/Weather/AppleWeather.hpp"

#include "../Platform/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace ostrin::egress {
namespace {

using Kind = EgressError::Kind;

// The maps and weather services of this system over a ledger of their own.
class UnsetMapsAndWeather : public testing::Test {
 protected:
  EgressError errorOf(const std::function<void()>& call) {
    try {
      call();
    } catch (const EgressError& error) {
      return error;
    }
    ADD_FAILURE() << "no EgressError";
    return EgressError::plain(Kind::offline);
  }
  ToolFailure failureOf(const std::function<void()>& call) {
    try {
      call();
    } catch (const ToolFailure& failure) {
      return failure;
    }
    ADD_FAILURE() << "no ToolFailure";
    return ToolFailure(ToolFailure::Kind::declined, "");
  }
  bool ledgerIsEmpty() const {
    return ledger->entries().empty() && std::filesystem::file_size(ledger->path()) == 0;
  }

  platform::TemporaryFolder folder;
  std::shared_ptr<EgressLedger> ledger = EgressLedger::open(folder.path() + "/egress-ledger.jsonl");
  QueryGuard guard{{"annabel"}, 300, 8};
  AppleMapsPlaces places{ledger, guard};
  AppleWeather weather{ledger, guard};
};

TEST_F(UnsetMapsAndWeather, MapsSayTheyAreNotSetUpAndSendAndRecordNothing) {
  const EgressError expected = EgressError::withText(Kind::notSetUp, std::string(AppleMapsPlaces::notSetUpText));
  EXPECT_EQ(errorOf([&] { places.search("cafes near the station", 6, UUID::random(), true, {}); }), expected);
  EXPECT_EQ(errorOf([&] { places.places("museums near Soho in London", 25, std::nullopt, {}); }), expected);
  EXPECT_EQ(errorOf([&] { places.area("Lisbon", std::nullopt, {}); }), expected);
  EXPECT_EQ(expected.description(), "Maps are not part of this copy of Ostrin. Nothing was sent.");
  EXPECT_TRUE(ledgerIsEmpty());
}

TEST_F(UnsetMapsAndWeather, WeatherIsNeverReadyAndSendsAndRecordsNothing) {
  EXPECT_EQ(weather.unreadyReason(), "Weather is not part of this copy of Ostrin. Nothing was sent.");
  EXPECT_EQ(errorOf([&] { weather.weather(" Paris\n", UUID::random(), {}); }),
            EgressError::withText(Kind::notSetUp, std::string(AppleWeather::notSetUpText)));
  EXPECT_TRUE(ledgerIsEmpty());
}

TEST_F(UnsetMapsAndWeather, TheQueryGuardIsAskedFirst) {
  EXPECT_EQ(errorOf([&] { places.search("   ", 6, std::nullopt, false, {}); }).kind(), Kind::queryRefused);
  EXPECT_EQ(errorOf([&] { places.area("annabel", std::nullopt, {}); }).kind(), Kind::queryRefused);
  EXPECT_EQ(errorOf([&] { weather.weather("", std::nullopt, {}); }).kind(), Kind::queryRefused);
  EXPECT_TRUE(ledgerIsEmpty());
}

TEST_F(UnsetMapsAndWeather, TheLiveWrappersHandTheSentenceOnAsAnUnavailableToolFailure) {
  FailureTranslatingPlaces wrappedPlaces(places);
  FailureTranslatingWeather wrappedWeather(weather);
  for (const auto& call : std::vector<std::function<void()>>{
           [&] { wrappedPlaces.places("cafes", 6, std::nullopt, {}); },
           [&] { wrappedPlaces.placesFound("cafes", 6, std::nullopt, {}); },
           [&] { wrappedPlaces.area("Lisbon", std::nullopt, {}); }}) {
    const ToolFailure failure = failureOf(call);
    EXPECT_EQ(failure.kind, ToolFailure::Kind::unavailable);
    EXPECT_EQ(failure.message, "Maps are not part of this copy of Ostrin. Nothing was sent.");
  }
  EXPECT_EQ(wrappedWeather.unreadyReason({}), "Weather is not part of this copy of Ostrin. Nothing was sent.");
  const ToolFailure failure = failureOf([&] { wrappedWeather.weather("Paris", std::nullopt, {}); });
  EXPECT_EQ(failure.kind, ToolFailure::Kind::unavailable);
  EXPECT_EQ(failure.message, "Weather is not part of this copy of Ostrin. Nothing was sent.");
  EXPECT_TRUE(ledgerIsEmpty());
}

}  // namespace
}  // namespace ostrin::egress
