#pragma once
// Everything the engine is given when it is built, one value that the kernel
// holds and copies into every run: the model, the tools, the domains' request
// readers, the outside services (each absent where this copy has none), the
// run limits and the view of the file system. The engine reaches the model,
// the tools and the computer only through these.

#include "OstrinEngine/Kernel/EngineLimits.hpp"
#include "OstrinSpec/Decisions/ConfidenceGate.hpp"
#include "OstrinSpec/Language/Locale.hpp"
#include "OstrinSpec/Tools/Scope.hpp"
#include "OstrinSpec/Network/WebSource.hpp"

#include <memory>
#include <string_view>
#include <vector>

namespace ostrin {
class DecisionModel;
class EgressLedgerReading;
class FactLooking;
class FileSelecting;
class ModelClient;
class PageReading;
class PlaceFinding;
class RequestCompiler;
class Tool;
class UndoReplaying;
class VitalsProviding;
class WeatherLooking;
class WebConsent;
class WebSearching;
}  // namespace ostrin

namespace ostrin::engine {

class DocumentWork;
class Tidy;
class World;

struct Parts {
  std::shared_ptr<ModelClient> model;
  // Routing works without one.
  std::shared_ptr<DecisionModel> decisions;
  // In the order the composition root gives.
  std::vector<std::shared_ptr<Tool>> tools;
  Scope scope;
  std::shared_ptr<UndoReplaying> undo;
  std::shared_ptr<WebSearching> web;
  std::shared_ptr<PageReading> pages;
  std::shared_ptr<VitalsProviding> vitals;
  std::shared_ptr<WeatherLooking> weather;
  std::shared_ptr<PlaceFinding> places;
  std::shared_ptr<FactLooking> facts;
  std::shared_ptr<WebConsent> consent;
  std::shared_ptr<EgressLedgerReading> ledger;
  std::shared_ptr<FileSelecting> files;
  // In the order the composition root gives; the first that takes a request wins.
  std::vector<std::shared_ptr<RequestCompiler>> compilers;
  ConfidenceGate gate;
  EngineLimits limits;
  std::shared_ptr<World> world;
  Locale locale;
  // The folder-tidying chore, absent where this copy has none.
  std::shared_ptr<Tidy> tidy;
  // Reading documents and selected text by the model.
  std::shared_ptr<DocumentWork> documents;

  // Each lookup asks the tools for their specifications anew, in list order,
  // and compares texts exactly.

  // The first tool of that name, whatever its tier.
  std::shared_ptr<Tool> tool(std::string_view named) const;
  // Every tool of the domain that is not forbidden.
  std::vector<std::shared_ptr<Tool>> toolsInDomain(std::string_view domain) const;
  // The first tool that serves the source and is not forbidden.
  std::shared_ptr<Tool> toolForSource(WebSource source) const;
};

}  // namespace ostrin::engine
