#pragma once
// The engine's front door. Each start gives the request a run of its own (an
// id, an event stream, a control, an entry in the registry and a thread that
// drives it) and returns at once; approvals, stops and undo reach the runs
// through the registry. The kernel holds nothing else, and joins every thread
// it started before it goes away.

#include "OstrinEngine/Kernel/Parts.hpp"
#include "OstrinSpec/Runs/Engine.hpp"

#include <memory>
#include <optional>
#include <string>

namespace ostrin::engine {

class Registry;
class Workers;

class Kernel final : public Engine {
 public:
  // The journal folder keeps each run's undo steps on disk; without one they
  // are kept in memory only. The world is always the live one.
  Kernel(std::shared_ptr<ModelClient> model, std::shared_ptr<DecisionModel> decisions,
         std::vector<std::shared_ptr<Tool>> tools, Scope scope, std::shared_ptr<UndoReplaying> undo,
         std::optional<std::string> journalFolder, std::shared_ptr<WebSearching> web,
         std::shared_ptr<PageReading> pages, std::shared_ptr<VitalsProviding> vitals,
         std::shared_ptr<WeatherLooking> weather, std::shared_ptr<PlaceFinding> places,
         std::shared_ptr<FactLooking> facts, std::shared_ptr<WebConsent> consent,
         std::shared_ptr<EgressLedgerReading> ledger, std::shared_ptr<FileSelecting> files,
         std::vector<std::shared_ptr<RequestCompiler>> compilers, ConfidenceGate gate, EngineLimits limits,
         Locale locale);
  // Stops every run that goes and joins every thread the engine started.
  ~Kernel() override;

  Run start(std::string request) override;
  Run startFollowing(std::string request, std::optional<TurnContext> previous) override;
  Run startWithSelection(std::string request, AttachedText selection) override;
  Run startFromOrigin(std::string request, RunOrigin origin) override;

  void answerApproval(const UUID& approval, bool granted) override;
  void stop(const UUID& run) override;
  std::vector<Change> undo(const UUID& run) override;
  Broadcast<EngineEvent>::Listener events() override;

  const Parts& parts() const { return parts_; }

 private:
  Run launch(std::string request, std::optional<TurnContext> previous, std::optional<AttachedText> attachment,
             RunOrigin origin);

  Parts parts_;
  std::shared_ptr<Registry> registry_;
  std::shared_ptr<Workers> workers_;
};

}  // namespace ostrin::engine
