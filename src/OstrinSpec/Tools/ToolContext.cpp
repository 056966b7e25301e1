#include "OstrinSpec/Tools/ToolContext.hpp"

#include "Platform/Language/LocaleSetting.hpp"

#include <utility>

namespace ostrin {

ToolContext::ToolContext(UUID run, Scope scope, std::shared_ptr<WebSearching> web, std::shared_ptr<PageReading> pages,
                         std::shared_ptr<VitalsProviding> vitals, std::shared_ptr<WeatherLooking> weather,
                         std::shared_ptr<PlaceFinding> places, std::shared_ptr<FactLooking> facts, Progress progress,
                         std::vector<EarlierResult> earlier)
    : run(run),
      scope(std::move(scope)),
      web(std::move(web)),
      pages(std::move(pages)),
      vitals(std::move(vitals)),
      weather(std::move(weather)),
      places(std::move(places)),
      facts(std::move(facts)),
      progress(std::move(progress)),
      earlier(std::move(earlier)),
      origin(RunOrigin::byPerson()),
      locale{platform::currentLocaleIdentifier()} {}

}  // namespace ostrin
