#pragma once
// The weather service: the conditions now and the forecast for the coming
// days and hours at a place named in words. The words pass the query guard
// first; then the service says whether it can ask at all. This system has no
// weather service of its own, so the service made for it is never ready: it
// says so, sends nothing and writes nothing to the network ledger.

#include "OstrinEgress/Guard/QueryGuard.hpp"
#include "OstrinSpec/Coding/UUID.hpp"
#include "OstrinSpec/Network/WeatherReport.hpp"

#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace ostrin::egress {

class EgressLedger;

class AppleWeather {
 public:
  // Why no forecast can be asked on a system without a weather service.
  static constexpr std::string_view notSetUpText = "Weather is not part of this copy of Ostrin. Nothing was sent.";

  // Over the network ledger, with the words checked by the guard.
  AppleWeather(std::shared_ptr<EgressLedger> ledger, QueryGuard queryGuard);

  // Why the weather cannot be asked now; none when it can. Sends nothing.
  std::optional<std::string> unreadyReason() const;
  // The forecast for the place the words name. Throws EgressError:
  // queryRefused for words the guard refuses, notSetUp here.
  WeatherReport weather(const std::string& place, const std::optional<UUID>& run, std::stop_token stop) const;

 private:
  std::shared_ptr<EgressLedger> ledger_;
  QueryGuard queryGuard_;
};

}  // namespace ostrin::egress
