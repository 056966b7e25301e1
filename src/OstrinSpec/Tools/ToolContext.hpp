#pragma once
// Everything one tool call is handed besides the call itself: the run, the
// places it may act in, the outside services it may use (each absent when the
// tool must do without), a progress callback, what earlier steps of the run
// produced, who started the run and the locale texts are written in. Handed
// to one call at a time; it holds services, so it is neither compared nor
// stored.

#include "OstrinSpec/Runs/EarlierResult.hpp"
#include "OstrinSpec/Language/Locale.hpp"
#include "OstrinSpec/Runs/RunOrigin.hpp"
#include "OstrinSpec/Tools/Scope.hpp"
#include "OstrinSpec/Coding/UUID.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ostrin {

class FactLooking;
class PageReading;
class PlaceFinding;
class VitalsProviding;
class WeatherLooking;
class WebSearching;

struct ToolContext {
  // A long step reports how far it is; may be called from any thread.
  using Progress = std::function<void(std::int64_t done, std::int64_t total)>;

  // The origin is a request the person typed and the locale the session's;
  // both may be set afterwards.
  ToolContext(UUID run, Scope scope, std::shared_ptr<WebSearching> web = nullptr,
              std::shared_ptr<PageReading> pages = nullptr, std::shared_ptr<VitalsProviding> vitals = nullptr,
              std::shared_ptr<WeatherLooking> weather = nullptr, std::shared_ptr<PlaceFinding> places = nullptr,
              std::shared_ptr<FactLooking> facts = nullptr, Progress progress = {},
              std::vector<EarlierResult> earlier = {});

  UUID run;
  Scope scope;
  std::shared_ptr<WebSearching> web;
  std::shared_ptr<PageReading> pages;
  std::shared_ptr<VitalsProviding> vitals;
  std::shared_ptr<WeatherLooking> weather;
  std::shared_ptr<PlaceFinding> places;
  std::shared_ptr<FactLooking> facts;
  Progress progress;
  // What earlier steps of the run produced, in order.
  std::vector<EarlierResult> earlier;
  RunOrigin origin;
  Locale locale;
};

}  // namespace ostrin
