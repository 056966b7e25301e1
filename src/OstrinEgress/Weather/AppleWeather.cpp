#include "OstrinEgress/Weather/AppleWeather.hpp"

#include "OstrinEgress/Ledger/EgressLedger.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"

namespace ostrin::egress {

AppleWeather::AppleWeather(std::shared_ptr<EgressLedger> ledger, QueryGuard queryGuard)
    : ledger_(std::move(ledger)), queryGuard_(std::move(queryGuard)) {}

std::optional<std::string> AppleWeather::unreadyReason() const { return std::string(notSetUpText); }

WeatherReport AppleWeather::weather(const std::string& place, const std::optional<UUID>&, std::stop_token) const {
  queryGuard_.check(trimmingSpacesAndLineBreaks(place));
  throw EgressError::withText(EgressError::Kind::notSetUp, std::string(notSetUpText));
}

}  // namespace ostrin::egress
