#pragma once
// Events and runs made up for the agent interface's tests: one run id, a clock
// that only moves forward, and small builders of the event kinds and records.

#include "OstrinAgentUI/Runs/RunState.hpp"
#include "OstrinSpec/Runs/EngineEvent.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ostrin::fixtures {

// A run's undo states, as the tests name them.
using Undo = RunState::UndoState;

inline Date runFixtureStart() {
  using namespace std::chrono_literals;
  return std::chrono::sys_days{std::chrono::year{2026} / 12 / 17} + 9h;
}

// Numbers each event on from the last, as a run's own stream does.
class EventSequence {
 public:
  explicit EventSequence(UUID run) : run_(run) {}

  template <class Kind>
  EngineEvent next(Kind kind) {
    return at(next_++, std::move(kind));
  }
  template <class Kind>
  EngineEvent at(std::int64_t seq, Kind kind) const {
    EngineEvent event;
    event.run = run_;
    event.seq = seq;
    event.at = runFixtureStart() + std::chrono::seconds(seq);
    event.kind.value = std::move(kind);
    return event;
  }

 private:
  UUID run_;
  std::int64_t next_ = 0;
};

inline PlanStep plannedStep(std::int64_t index, std::string tool, std::string sentence = "A step.",
                            RiskTier tier = RiskTier::read) {
  return PlanStep{index, std::move(tool), "files", std::move(sentence), tier};
}

inline Change fileChange(Change::Kind kind, std::string path, std::string summary = "A change",
                         std::optional<std::uint64_t> bytes = std::nullopt) {
  Change change;
  change.id = UUID::random();
  change.kind = kind;
  change.path = std::move(path);
  change.summary = std::move(summary);
  change.bytes = bytes;
  return change;
}

inline Receipt receiptOf(Outcome outcome, std::vector<Change> changes = {}, bool undoable = false) {
  Receipt receipt;
  receipt.outcome = outcome;
  receipt.undoable = undoable;
  receipt.restorable = Receipt::restorableByDefault(changes, undoable);
  receipt.changes = std::move(changes);
  return receipt;
}

inline ApprovalRequest approvalAbout(std::optional<std::int64_t> step, std::vector<Change> changes = {},
                                     bool undoable = true) {
  ApprovalRequest request;
  request.id = UUID::random();
  request.title = "Move these?";
  request.confirmLabel = "Move";
  request.step = step;
  request.changes = std::move(changes);
  request.undoable = undoable;
  return request;
}

}  // namespace ostrin::fixtures
