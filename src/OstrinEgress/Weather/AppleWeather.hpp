#pragma once
// The weather service: the conditions now and the forecast for the coming
// days and hours at a place named in words. The words pass the query guard
// first; then the service says whether it can ask at all, locates the place
// on the map service and asks the weather service for its forecast, each
// call written to the network ledger before it is made. This system has no
// weather service of its own, so the service made for it is never ready: it
// says so, sends nothing and writes nothing to the ledger.

#include "OstrinEgress/Guard/QueryGuard.hpp"
#include "OstrinEgress/Places/MapAdapters.hpp"
#include "OstrinSpec/Coding/UUID.hpp"
#include "OstrinSpec/Network/WeatherReport.hpp"

#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace ostrin::egress {

class EgressLedger;

// The forecast of a weather service for a located place.
class WeatherForecasting {
 public:
  virtual ~WeatherForecasting();
  // Throws the service's failures.
  virtual WeatherReport forecast(const LocatedPlace& place, std::stop_token stop) = 0;
};

// The map service that locates the place and the weather service that
// forecasts there.
struct WeatherServices {
  std::shared_ptr<PlaceLocating> locator;
  std::shared_ptr<WeatherForecasting> forecaster;
};

class AppleWeather {
 public:
  // Why no forecast can be asked on a system without a weather service.
  static constexpr std::string_view notSetUpText = "Weather is not part of this copy of Ostrin. Nothing was sent.";

  // Over the network ledger and this system's weather service, of which
  // there is none here; the words are checked by the guard.
  AppleWeather(std::shared_ptr<EgressLedger> ledger, QueryGuard queryGuard);
  // Over the services given; none gives a service that is never ready.
  AppleWeather(std::shared_ptr<EgressLedger> ledger, QueryGuard queryGuard, std::optional<WeatherServices> services);

  // Why the weather cannot be asked now; none when it can. Sends nothing.
  std::optional<std::string> unreadyReason() const;
  // The forecast for the place the words name. Throws EgressError:
  // queryRefused for words the guard refuses, before anything else; notSetUp
  // when it is not ready; ledgerUnavailable; placeNotFound with the words
  // when the map service cannot locate them (the weather service is then
  // not asked); and the services' failures.
  WeatherReport weather(const std::string& place, const std::optional<UUID>& run, std::stop_token stop) const;

 private:
  std::shared_ptr<EgressLedger> ledger_;
  QueryGuard queryGuard_;
  std::optional<WeatherServices> services_;
};

}  // namespace ostrin::egress
