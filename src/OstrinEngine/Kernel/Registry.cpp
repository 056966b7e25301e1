#include "OstrinEngine/Kernel/Registry.hpp"

#include "OstrinEngine/Kernel/RunControl.hpp"
#include "OstrinSpec/Tools/UndoError.hpp"
#include "OstrinSpec/Tools/UndoReplaying.hpp"

#include <chrono>
#include <exception>
#include <iterator>
#include <utility>

namespace ostrin::engine {
namespace {

template <class T>
void append(std::vector<T>& list, std::vector<T> more) {
  list.insert(list.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

template <class T>
void prepend(std::vector<T>& list, std::vector<T> front) {
  list.insert(list.begin(), std::make_move_iterator(front.begin()), std::make_move_iterator(front.end()));
}

}  // namespace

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
  struct Taken {
    std::vector<UndoStep> steps;
    bool known = false;
  };
  const Taken taken = state_.withLock([&](State& state) {
    if (state.active.contains(run)) throw UndoError(UndoError::Reason::runStillActive, {}, {});
    Taken result;
    if (const auto found = state.journals.find(run); found != state.journals.end()) {
      result.steps = std::exchange(found->second, {});
      result.known = true;
    } else if (auto loaded = store_->load(run)) {
      result.steps = std::move(*loaded);
      state.journals[run] = {};
      result.known = true;
    } else {
      result.known = state.nextSeq.contains(run);
    }
    return result;
  });
  if (taken.steps.empty()) {
    if (taken.known) return {};
    throw UndoError(UndoError::Reason::noRecord, {},
                    {"Ostrin has no record of what that run changed, so nothing was put back."});
  }

  const auto& steps = taken.steps;
  std::vector<Change> restored;
  std::vector<UndoStep> remaining;
  std::vector<std::string> failures;
  for (std::size_t index = steps.size(); index-- > 0;) {
    // Before the step is tried, the journal on disk loses it: what is still
    // to try, then what could not be put back, in the order of the changes.
    std::vector<UndoStep> journal(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(index));
    journal.insert(journal.end(), remaining.begin(), remaining.end());
    try {
      store_->save(run, journal);
    } catch (const std::exception&) {
      // The record in memory still holds every step; only a crash now could lose one.
    }
    UndoReport report;
    try {
      report = replayer.replay({steps[index]}, scope);
    } catch (const std::exception& error) {
      report = {{}, {steps[index]}, {error.what()}};
    }
    append(restored, std::move(report.restored));
    prepend(remaining, std::move(report.remaining));
    prepend(failures, std::move(report.failures));
  }

  if (remaining.empty() && failures.empty()) {
    try {
      store_->save(run, {});
    } catch (const std::exception&) {
      // A file left behind holds no step the journal in memory still has.
    }
    publish(run, Lane::door, {EngineEvent::Kind::Undone{restored}});
    return restored;
  }
  recordUndoSteps(run, remaining);
  throw UndoError(UndoError::Reason::incomplete, std::move(restored), std::move(failures));
}

}  // namespace ostrin::engine
