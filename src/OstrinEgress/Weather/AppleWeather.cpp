#include "OstrinEgress/Weather/AppleWeather.hpp"

#include "OstrinEgress/Ledger/EgressLedger.hpp"
#include "OstrinSpec/Concurrency/Cancellation.hpp"
#include "OstrinSpec/Network/FrameworkRequest.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"

#include <cstdio>

namespace ostrin::egress {
namespace {

// A failure of the weather service as the engine is told it, as the map
// service's failures are, naming "Apple Weather".
std::optional<EgressError> weatherKitFailure(const std::exception_ptr& error) {
  return serviceFailure(error, "Apple Weather", "the weather service failed.");
}

}  // namespace

WeatherForecasting::~WeatherForecasting() = default;

AppleWeather::AppleWeather(std::shared_ptr<EgressLedger> ledger, QueryGuard queryGuard)
    : AppleWeather(std::move(ledger), std::move(queryGuard), std::nullopt) {}

AppleWeather::AppleWeather(std::shared_ptr<EgressLedger> ledger, QueryGuard queryGuard,
                           std::optional<WeatherServices> services)
    : ledger_(std::move(ledger)), queryGuard_(std::move(queryGuard)), services_(std::move(services)) {}

std::optional<std::string> AppleWeather::unreadyReason() const {
  if (services_) return std::nullopt;
  return std::string(notSetUpText);
}

WeatherReport AppleWeather::weather(const std::string& place, const std::optional<UUID>& run,
                                    std::stop_token stop) const {
  const std::string trimmed(trimmingSpacesAndLineBreaks(place));
  queryGuard_.check(trimmed);
  if (!services_) throw EgressError::withText(EgressError::Kind::notSetUp, std::string(notSetUpText));
  const WeatherServices& services = *services_;
  const auto located = ledger_->recordFrameworkCall(
      FrameworkRequest{LedgerEntry::Purpose::weather, "Apple Maps", "MapKit", "MKGeocodingRequest", trimmed, run},
      mapKitFailure, [&] { return services.locator->locate(trimmed, stop); });
  if (!located) throw EgressError::withText(EgressError::Kind::placeNotFound, trimmed);
  char coordinate[64];
  std::snprintf(coordinate, sizeof coordinate, " (%.3f, %.3f)", located->latitude, located->longitude);
  return ledger_->recordFrameworkCall(FrameworkRequest{LedgerEntry::Purpose::weather, "Apple Weather", "WeatherKit",
                                                      "WeatherService.weather", located->name + coordinate, run},
                                     weatherKitFailure, [&] { return services.forecaster->forecast(*located, stop); });
}

}  // namespace ostrin::egress
