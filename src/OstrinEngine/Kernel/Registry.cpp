#include "OstrinEngine/Kernel/Registry.hpp"

#include "OstrinEngine/Kernel/RunControl.hpp"
#include "OstrinSpec/Tools/UndoError.hpp"
#include "OstrinSpec/Tools/UndoReplaying.hpp"

#include <chrono>
#include <exception>
#include <optional>
#include <utility>

namespace ostrin::engine {

Registry::Registry(std::shared_ptr<JournalStoring> store) : store_(std::move(store)) {}

void Registry::enter(const UUID& run, std::shared_ptr<RunControl> control) {
  state_.withLock([&](State& state) { state.active[run] = std::move(control); });
}

std::shared_ptr<RunControl> Registry::markStopped(const UUID& run) {
  return state_.withLock([&](State& state) -> std::shared_ptr<RunControl> {
    const auto found = state.active.find(run);
    if (found == state.active.end()) return nullptr;
    state.cancelled.insert(run);
    return found->second;
  });
}

std::shared_ptr<RunControl> Registry::controlOfApproval(const UUID& approval) {
  return state_.withLock([&](State& state) -> std::shared_ptr<RunControl> {
    const auto found = state.approvals.find(approval);
    return found == state.approvals.end() ? nullptr : found->second;
  });
}

std::vector<std::shared_ptr<RunControl>> Registry::activeControls() {
  return state_.withLock([](State& state) {
    std::vector<std::shared_ptr<RunControl>> controls;
    for (const auto& [run, control] : state.active) controls.push_back(control);
    return controls;
  });
}

bool Registry::finishRun(const UUID& run, std::int64_t nextSeq) {
  // The control and approvals are let go outside the lock.
  std::shared_ptr<RunControl> control;
  std::vector<std::shared_ptr<RunControl>> released;
  const bool stopped = state_.withLock([&](State& state) {
    state.nextSeq[run] = nextSeq;
    const auto found = state.active.find(run);
    if (found == state.active.end()) return false;
    control = std::move(found->second);
    state.active.erase(found);
    for (auto it = state.approvals.begin(); it != state.approvals.end();) {
      if (it->second == control) {
        released.push_back(std::move(it->second));
        it = state.approvals.erase(it);
      } else {
        ++it;
      }
    }
    return state.cancelled.erase(run) > 0;
  });
  return stopped;
}

bool Registry::hasUndoSteps(const UUID& run) {
  return state_.withLock([&](State& state) {
    const auto found = state.journals.find(run);
    return found != state.journals.end() && !found->second.empty();
  });
}

void Registry::noteApproval(const UUID& approval, std::shared_ptr<RunControl> control) {
  state_.withLock([&](State& state) { state.approvals[approval] = std::move(control); });
}

void Registry::forgetApproval(const UUID& approval) {
  std::shared_ptr<RunControl> released;
  state_.withLock([&](State& state) {
    const auto found = state.approvals.find(approval);
    if (found == state.approvals.end()) return;
    released = std::move(found->second);
    state.approvals.erase(found);
  });
}

bool Registry::recordUndoSteps(const UUID& run, const std::vector<UndoStep>& steps) {
  if (steps.empty()) return true;
  const std::vector<UndoStep> journal = state_.withLock([&](State& state) {
    auto& kept = state.journals[run];
    kept.insert(kept.end(), steps.begin(), steps.end());
    return kept;
  });
  try {
    store_->save(run, journal);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void Registry::publish(const UUID& run, Lane lane, EngineEvent::Kind kind) {
  state_.withLock([&](State& state) {
    auto& next = state.nextSeq[run];
    // Sent under the lock, which only hands the event to each listener's
    // queue, so that the feed carries a run's events in their order.
    feed_.send(EngineEvent{run, next, std::chrono::system_clock::now(), lane, std::move(kind)});
    ++next;
  });
}

std::vector<Change> Registry::putBack(const UUID& run, UndoReplaying& replayer, const Scope& scope) {
  using StepState = UndoReplaying::StepState;
  state_.withLock([&](State& state) {
    if (state.active.contains(run)) throw UndoError(UndoError::Reason::runStillActive, {}, {});
    if (!state.puttingBack.insert(run).second) throw UndoError(UndoError::Reason::beingPutBack, {}, {});
  });
  struct LetNextIn {
    Registry& registry;
    const UUID& run;
    ~LetNextIn() {
      registry.state_.withLock([&](State& state) { state.puttingBack.erase(run); });
    }
  } const letNextIn{*this, run};
  // Another process may be putting the same run back from the same journal.
  const auto claim = store_->claimPutBack(run);
  if (!claim) throw UndoError(UndoError::Reason::beingPutBack, {}, {});

  auto held = state_.withLock([&](State& state) -> std::optional<std::vector<UndoStep>> {
    const auto found = state.journals.find(run);
    if (found == state.journals.end()) return std::nullopt;
    return std::exchange(found->second, {});
  });
  bool known = held.has_value();
  std::vector<UndoStep> steps;
  if (held) {
    steps = std::move(*held);
  } else if (auto loaded = store_->load(run)) {
    // Read outside the lock: the disk may be slow, and nothing else takes
    // this run's journal while this undo holds its claim.
    steps = std::move(*loaded);
    known = true;
    state_.withLock([&](State& state) { state.journals[run] = {}; });
  } else {
    known = state_.withLock([&](State& state) { return state.nextSeq.contains(run); });
  }
  if (steps.empty()) {
    if (known) return {};
    throw UndoError(UndoError::Reason::noRecord, {},
                    {"Ostrin has no record of what that run changed, so nothing was put back."});
  }

  // What the replayer has told of each step; a step it has not told of is
  // still to try.
  std::vector<std::optional<StepState>> told(steps.size());
  const auto inJournal = [](const std::optional<StepState>& state) { return !state || *state == StepState::left; };
  const auto keepCurrent = [&](std::size_t step, StepState state) {
    if (step >= steps.size()) return;
    const bool was = inJournal(told[step]);
    told[step] = state;
    if (was == inJournal(told[step])) return;
    std::vector<UndoStep> journal;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      if (inJournal(told[i])) journal.push_back(steps[i]);
    }
    try {
      store_->save(run, journal);
    } catch (const std::exception&) {
      // The steps not put back reach the record in memory when the replay ends;
      // only a crash before then could lose one.
    }
  };
  UndoReport report;
  try {
    report = replayer.replay(steps, scope, keepCurrent);
  } catch (const std::exception& error) {
    report = {{}, steps, {error.what()}};
  }

  if (report.remaining.empty()) {
    try {
      store_->save(run, {});
    } catch (const std::exception&) {
      // A file left behind holds no step the journal in memory still has.
    }
    if (report.failures.empty()) {
      publish(run, Lane::door, {EngineEvent::Kind::Undone{report.restored}});
      return std::move(report.restored);
    }
  }
  recordUndoSteps(run, report.remaining);
  throw UndoError(UndoError::Reason::incomplete, std::move(report.restored), std::move(report.failures));
}

}  // namespace ostrin::engine
