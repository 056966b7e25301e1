#include "OstrinEngine/Kernel/Kernel.hpp"

#include "OstrinEngine/Chores/TidyByKind.hpp"
#include "OstrinEngine/Driver/LiveWorld.hpp"
#include "OstrinEngine/Kernel/Registry.hpp"
#include "OstrinEngine/Kernel/RunControl.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Kernel/Workers.hpp"
#include "OstrinSpec/Tools/UndoReplaying.hpp"

#include <utility>

namespace ostrin::engine {

Kernel::Kernel(std::shared_ptr<ModelClient> model, std::shared_ptr<DecisionModel> decisions,
               std::vector<std::shared_ptr<Tool>> tools, Scope scope, std::shared_ptr<UndoReplaying> undo,
               std::optional<std::string> journalFolder, std::shared_ptr<WebSearching> web,
               std::shared_ptr<PageReading> pages, std::shared_ptr<VitalsProviding> vitals,
               std::shared_ptr<WeatherLooking> weather, std::shared_ptr<PlaceFinding> places,
               std::shared_ptr<FactLooking> facts, std::shared_ptr<WebConsent> consent,
               std::shared_ptr<EgressLedgerReading> ledger, std::shared_ptr<FileSelecting> files,
               std::vector<std::shared_ptr<RequestCompiler>> compilers, ConfidenceGate gate, EngineLimits limits,
               Locale locale)
    : parts_{std::move(model),    std::move(decisions), std::move(tools),     std::move(scope),
             std::move(undo),     std::move(web),       std::move(pages),     std::move(vitals),
             std::move(weather),  std::move(places),    std::move(facts),     std::move(consent),
             std::move(ledger),   std::move(files),     std::move(compilers), std::move(gate),
             limits,              std::make_shared<LiveWorld>(), std::move(locale),
             std::make_shared<chores::FolderTidy>(),
             // Nor document work: text handed over from another app is refused.
             nullptr},
      registry_(std::make_shared<Registry>(journalFolder ? std::shared_ptr<JournalStoring>(
                                                               std::make_shared<FileJournal>(*journalFolder))
                                                         : std::make_shared<NoJournal>())),
      workers_(std::make_shared<Workers>()) {}

Kernel::~Kernel() {
  for (const auto& control : registry_->activeControls()) control->cancel();
  workers_->stopAndJoinAll();
}

Run Kernel::start(std::string request) {
  return launch(std::move(request), std::nullopt, std::nullopt, RunOrigin::byPerson());
}

Run Kernel::startFollowing(std::string request, std::optional<TurnContext> previous) {
  return launch(std::move(request), std::move(previous), std::nullopt, RunOrigin::byPerson());
}

Run Kernel::startWithSelection(std::string request, AttachedText selection) {
  return launch(std::move(request), std::nullopt, std::move(selection), RunOrigin::byPerson());
}

Run Kernel::startFromOrigin(std::string request, RunOrigin origin) {
  return launch(std::move(request), std::nullopt, std::nullopt, std::move(origin));
}

Run Kernel::launch(std::string request, std::optional<TurnContext> previous, std::optional<AttachedText> attachment,
                   RunOrigin origin) {
  const UUID id = UUID::random();
  auto [stream, continuation] = AsyncStream<EngineEvent>::make();
  const auto control = std::make_shared<RunControl>();
  registry_->enter(id, control);
  // A reader that lets go of the run's stream stops the run, as a stop would.
  continuation.onTermination([weak = std::weak_ptr<Registry>(registry_), id] {
    if (const auto registry = weak.lock()) {
      if (const auto stopped = registry->markStopped(id)) stopped->cancel();
    }
  });
  // A run the person did not start continues no conversation.
  if (!(origin == RunOrigin::byPerson())) previous.reset();

  // The run's thread holds the registry and the parts, never the kernel: the
  // kernel joins it before it goes, and its undo of an earlier run goes to
  // the registry directly, as the kernel's own undo does.
  RunDriver::Undoing undoing = [registry = registry_, replayer = parts_.undo, scope = parts_.scope](const UUID& run) {
    return registry->putBack(run, *replayer, scope);
  };
  workers_->start([registry = registry_, parts = parts_, control, continuation = std::move(continuation), id,
                   message = request, attachment = std::move(attachment), origin = std::move(origin),
                   previous = std::move(previous), undoing = std::move(undoing),
                   workers = std::weak_ptr<Workers>(workers_)](std::stop_token stop) mutable {
    // The engine going away stops the run like the person would.
    const std::stop_callback stopping(stop, [control] { control->cancel(); });
    RunDriver driver(id, std::move(message), std::move(parts), control, std::move(registry), std::move(continuation),
                     std::move(attachment), std::move(origin), std::move(previous), std::move(undoing),
                     std::move(workers));
    driver.run();
  });
  return Run{id, std::move(request), std::move(stream)};
}

void Kernel::answerApproval(const UUID& approval, bool granted) {
  if (const auto control = registry_->controlOfApproval(approval)) control->answer(approval, granted);
}

void Kernel::stop(const UUID& run) {
  if (const auto control = registry_->markStopped(run)) control->cancel();
}

std::vector<Change> Kernel::undo(const UUID& run) {
  return registry_->putBack(run, *parts_.undo, parts_.scope);
}

Broadcast<EngineEvent>::Listener Kernel::events() {
  return registry_->listen();
}

}  // namespace ostrin::engine
