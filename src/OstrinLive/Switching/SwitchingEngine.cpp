#include "OstrinLive/Switching/SwitchingEngine.hpp"

namespace ostrin::live {

SwitchingEngine::SwitchingEngine(std::shared_ptr<Engine> first) {
  current_ = first;
  all_.push_back(first);
  follow(first);
}

SwitchingEngine::~SwitchingEngine() = default;

void SwitchingEngine::use(std::shared_ptr<Engine> engine) {
  {
    const std::lock_guard guard(lock_);
    current_ = engine;
    all_.push_back(engine);
  }
  follow(engine);
}

void SwitchingEngine::follow(const std::shared_ptr<Engine>& engine) {
  // Registered before the thread starts, so no event sent after use() returns is missed.
  auto listener = engine->events();
  std::jthread follower([this, listener = std::move(listener)](std::stop_token stop) mutable {
    while (auto event = listener.next(stop)) feed_.send(*event);
  });
  const std::lock_guard guard(lock_);
  followers_.push_back(std::move(follower));
}

std::shared_ptr<Engine> SwitchingEngine::current() {
  const std::lock_guard guard(lock_);
  return current_;
}

std::shared_ptr<Engine> SwitchingEngine::engineFor(const UUID& run) {
  const std::lock_guard guard(lock_);
  const auto owner = owners_.find(run);
  return owner != owners_.end() ? owner->second : current_;
}

Run SwitchingEngine::started(const std::shared_ptr<Engine>& engine, Run run) {
  const std::lock_guard guard(lock_);
  owners_.emplace(run.id, engine);
  return run;
}

Run SwitchingEngine::start(std::string request) {
  const auto engine = current();
  return started(engine, engine->start(std::move(request)));
}

Run SwitchingEngine::startFollowing(std::string request, std::optional<TurnContext> previous) {
  const auto engine = current();
  return started(engine, engine->startFollowing(std::move(request), std::move(previous)));
}

Run SwitchingEngine::startWithSelection(std::string request, AttachedText selection) {
  const auto engine = current();
  return started(engine, engine->startWithSelection(std::move(request), std::move(selection)));
}

Run SwitchingEngine::startFromOrigin(std::string request, RunOrigin origin) {
  const auto engine = current();
  return started(engine, engine->startFromOrigin(std::move(request), std::move(origin)));
}

void SwitchingEngine::answerApproval(const UUID& approval, bool granted) {
  std::vector<std::shared_ptr<Engine>> engines;
  {
    const std::lock_guard guard(lock_);
    engines = all_;
  }
  for (const auto& engine : engines) engine->answerApproval(approval, granted);
}

void SwitchingEngine::stop(const UUID& run) {
  engineFor(run)->stop(run);
}

std::vector<Change> SwitchingEngine::undo(const UUID& run) {
  return engineFor(run)->undo(run);
}

Broadcast<EngineEvent>::Listener SwitchingEngine::events() {
  return feed_.listen();
}

}  // namespace ostrin::live
