#include "OstrinSpec/Network/WeatherLooking.hpp"

namespace ostrin {

WeatherLooking::~WeatherLooking() = default;

}  // namespace ostrin
