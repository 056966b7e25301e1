#pragma once
// The forecast service as tools and the engine reach it. Tool contexts carry
// it; an implementation that cannot ask for the weather here says why.
// Calls block the calling task until the service answers; a stop request
// ends the wait.

#include "OstrinSpec/Coding/UUID.hpp"
#include "OstrinSpec/Network/WeatherReport.hpp"

#include <optional>
#include <stop_token>
#include <string>

namespace ostrin {

class WeatherLooking {
 public:
  virtual ~WeatherLooking();

  // Why the weather cannot be asked for now; none when it can. Sends nothing.
  virtual std::optional<std::string> unreadyReason(std::stop_token stop) = 0;
  // The forecast for the place the words name, asked on behalf of run.
  // Throws when the place cannot be found or the service fails.
  virtual WeatherReport weather(const std::string& place, const std::optional<UUID>& run, std::stop_token stop) = 0;
};

}  // namespace ostrin
