#pragma once
// The engine the application keeps for its whole life while the live system
// behind it is rebuilt: new runs start on the engine in use, while a run
// already started stays with the engine that started it, for its stop, its
// undo and its events. Approvals go to every engine ever held, and the
// engine-wide feed carries the events of all of them.

#include "OstrinSpec/Concurrency/Broadcast.hpp"
#include "OstrinSpec/Runs/Engine.hpp"

#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ostrin::live {

class SwitchingEngine final : public Engine {
 public:
  explicit SwitchingEngine(std::shared_ptr<Engine> first);
  ~SwitchingEngine() override;
  SwitchingEngine(const SwitchingEngine&) = delete;
  SwitchingEngine& operator=(const SwitchingEngine&) = delete;

  // New runs start on this engine from now on. An engine switched away is
  // kept, with its runs and its feed, for as long as this object lives.
  void use(std::shared_ptr<Engine> engine);

  Run start(std::string request) override;
  Run startFollowing(std::string request, std::optional<TurnContext> previous) override;
  Run startWithSelection(std::string request, AttachedText selection) override;
  Run startFromOrigin(std::string request, RunOrigin origin) override;
  // Answered on every engine held, first engine first.
  void answerApproval(const UUID& approval, bool granted) override;
  // To the engine that started the run; a run it never saw goes to the
  // engine in use.
  void stop(const UUID& run) override;
  std::vector<Change> undo(const UUID& run) override;
  Broadcast<EngineEvent>::Listener events() override;

 private:
  std::shared_ptr<Engine> current();
  std::shared_ptr<Engine> engineFor(const UUID& run);
  Run started(const std::shared_ptr<Engine>& engine, Run run);
  void follow(const std::shared_ptr<Engine>& engine);

  std::mutex lock_;
  std::shared_ptr<Engine> current_;
  std::vector<std::shared_ptr<Engine>> all_;
  std::map<UUID, std::shared_ptr<Engine>> owners_;
  Broadcast<EngineEvent> feed_;
  // One per engine held, passing its feed on; declared last so that they stop
  // before anything they use goes.
  std::vector<std::jthread> followers_;
};

}  // namespace ostrin::live
