#pragma once
// A made-up engine and a scheduler for the run model's tests: the engine's
// runs report what a test yields on their streams, and the model's batches
// wait until the test runs them.

#include "OstrinAgentUI/Runs/RunModel.hpp"
#include "OstrinSpec/Runs/Engine.hpp"

#include "RunFixtures.hpp"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace ostrin::fixtures {

// An engine whose runs report what the test yields on their streams.
class ScriptedEngine final : public Engine {
 public:
  struct Started {
    std::string request;
    std::optional<TurnContext> context;
    std::optional<AttachedText> attached;
  };

  Run start(std::string request) override { return startFollowing(std::move(request), std::nullopt); }
  Run startFollowing(std::string request, std::optional<TurnContext> previous) override {
    return begin(Started{std::move(request), std::move(previous), std::nullopt});
  }
  Run startWithSelection(std::string request, AttachedText selection) override {
    return begin(Started{std::move(request), std::nullopt, std::move(selection)});
  }
  Run startFromOrigin(std::string request, RunOrigin) override { return start(std::move(request)); }
  void answerApproval(const UUID& approval, bool granted) override { answers.emplace_back(approval, granted); }
  void stop(const UUID& run) override { stops.push_back(run); }
  std::vector<Change> undo(const UUID&) override {
    std::lock_guard guard(undoLock);
    return undoing();
  }
  Broadcast<EngineEvent>::Listener events() override { return feed.listen(); }

  // A run of its own, not started through a model.
  Run begin(Started started) {
    auto [stream, continuation] = AsyncStream<EngineEvent>::make();
    const auto id = UUID::random();
    // The engine records the words it took, as the model must show them.
    started.request = "Taken: " + started.request;
    starts.push_back(started);
    streams.emplace(id, std::move(continuation));
    return Run{id, started.request, std::move(stream)};
  }
  void yield(const EngineEvent& event) { streams.at(event.run).yield(event); }
  void end(const UUID& run) { streams.at(run).finish(); }

  std::vector<Started> starts;
  std::vector<std::pair<UUID, bool>> answers;
  std::vector<UUID> stops;
  std::mutex undoLock;
  std::function<std::vector<Change>()> undoing = [] { return std::vector<Change>{}; };
  Broadcast<EngineEvent> feed;
  std::map<UUID, AsyncStream<EngineEvent>::Continuation> streams;
};

// Keeps the batches for the test to run.
class HandScheduler final : public RunModel::Scheduler {
 public:
  void schedule(std::chrono::milliseconds delay, std::function<void()> work) override {
    delays.push_back(delay);
    works.push_back(std::move(work));
  }
  void runAll() {
    auto due = std::exchange(works, {});
    for (auto& work : due) work();
  }
  std::vector<std::chrono::milliseconds> delays;
  std::vector<std::function<void()>> works;
};

// Lets the model's thread take what the workers posted, until done says so.
// The limit is far above any wait a loaded machine makes.
inline bool pumpUntil(const std::function<bool()>& done) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A run model over the made-up engine, and the steps of a test's run.
struct ModelFixture {
  std::shared_ptr<ScriptedEngine> engine = std::make_shared<ScriptedEngine>();
  std::shared_ptr<HandScheduler> scheduler = std::make_shared<HandScheduler>();
  RunModel model{engine, scheduler};
  std::map<UUID, EventSequence> sequences;

  UUID sendWords(const std::string& words = "tidy my desktop") {
    const auto id = model.send(words);
    EXPECT_TRUE(id);
    sequences.emplace(*id, EventSequence(*id));
    return *id;
  }
  template <class Kind>
  EngineEvent emitEvent(const UUID& run, Kind kind) {
    auto event = sequences.at(run).next(std::move(kind));
    engine->yield(event);
    return event;
  }
  // Waits until the model has that many events queued, then applies the batch.
  void deliver(std::size_t events) {
    EXPECT_TRUE(pumpUntil([&] { return model.pendingEvents() >= events; }));
    scheduler->runAll();
  }
  // Ends the run with its receipt and applies batches until the model has seen it.
  void finish(const UUID& run, Receipt receipt) {
    emitEvent(run, EngineEvent::Kind::RunFinished{std::move(receipt)});
    EXPECT_TRUE(pumpUntil([&] {
      scheduler->runAll();
      return model.run(run)->hasEnded();
    }));
  }
  // A run the model started through send itself.
  UUID track(const UUID& run) {
    sequences.emplace(run, EventSequence(run));
    return run;
  }
};

}  // namespace ostrin::fixtures
