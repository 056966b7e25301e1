#pragma once
// Which outside sources a request's words call for, read by word lists
// without the model: the open web when it says to search the web, the
// encyclopedia for a question about the world, the weather for weather
// words not about cooking, bodies or devices, places for place words.

#include "OstrinSpec/Network/WebSource.hpp"

#include <string_view>
#include <vector>

namespace ostrin::engine {

// In order of use; the open web always comes last, alone when the words ask
// to search the web.
std::vector<WebSource> sourcesNeeded(std::string_view request);
// Weather words, and none about cooking, bodies or devices.
bool asksAboutWeather(std::string_view request);

}  // namespace ostrin::engine
