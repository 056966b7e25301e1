#pragma once
// The one piece of engine state that outlives a run and is shared by every
// run and the kernel's callers: the runs going and those stopped, which run
// asked which approval, the undo steps of each run and the store that keeps
// them on disk, the numbers that late events of finished runs continue with,
// and the engine-wide feed. Everything is behind one lock, taken briefly and
// never across a wait.

#include "OstrinEngine/Kernel/JournalStoring.hpp"
#include "OstrinSpec/Concurrency/Broadcast.hpp"
#include "OstrinSpec/Runs/EngineEvent.hpp"
#include "OstrinSpec/Concurrency/Mutex.hpp"
#include "OstrinSpec/Coding/UUID.hpp"
#include "OstrinSpec/Tools/UndoStep.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace ostrin {
struct Scope;
class UndoReplaying;
}  // namespace ostrin

namespace ostrin::engine {

class RunControl;

class Registry {
 public:
  explicit Registry(std::shared_ptr<JournalStoring> store);
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  // A run that starts.
  void enter(const UUID& run, std::shared_ptr<RunControl> control);
  // Marks a going run stopped and gives its control; none for a run that has
  // finished or never was.
  std::shared_ptr<RunControl> markStopped(const UUID& run);
  // The control of the run that asked the approval, while that run goes.
  std::shared_ptr<RunControl> controlOfApproval(const UUID& approval);
  // Every run going now, with its control.
  std::vector<std::shared_ptr<RunControl>> activeControls();

  // The run ends: its next feed event takes nextSeq, and it forgets the run's
  // control and approvals. True when the run had been stopped.
  bool finishRun(const UUID& run, std::int64_t nextSeq);
  bool hasUndoSteps(const UUID& run);
  void noteApproval(const UUID& approval, std::shared_ptr<RunControl> control);
  // The approval was answered: a later answer to it reaches no run.
  void forgetApproval(const UUID& approval);
  // Appends the steps to the run's journal and saves it whole. True when saved
  // or when there was nothing to save; false when the save failed, the steps
  // then being kept in memory only.
  bool recordUndoSteps(const UUID& run, const std::vector<UndoStep>& steps);
  // Sends an event of a run on the engine-wide feed, numbered on from the
  // run's last event.
  void publish(const UUID& run, Lane lane, EngineEvent::Kind kind);

  // Puts a finished run back through the replayer, all its steps handed over
  // at once so that the replayer sees which of them build on each other, and
  // gives the changes put back; throws UndoError. One undo of a run goes at a
  // time, in this process and in any other that shares the journal folder.
  // As the replayer tells of each step, the journal on disk is rewritten to
  // hold exactly the steps still to try and those that could not be put back,
  // without the one being tried: a second undo tries those again, and an undo
  // cut short by a crash never repeats a step that was replayed.
  std::vector<Change> putBack(const UUID& run, UndoReplaying& replayer, const Scope& scope);

  // A new listener of the engine-wide feed.
  Broadcast<EngineEvent>::Listener listen() { return feed_.listen(); }

  JournalStoring& store() { return *store_; }

 private:
  struct State {
    std::map<UUID, std::shared_ptr<RunControl>> active;
    std::set<UUID> cancelled;
    std::map<UUID, std::shared_ptr<RunControl>> approvals;
    std::map<UUID, std::vector<UndoStep>> journals;
    std::map<UUID, std::int64_t> nextSeq;
    // Runs that an undo in this process is putting back now.
    std::set<UUID> puttingBack;
  };

  Mutex<State> state_;
  std::shared_ptr<JournalStoring> store_;
  Broadcast<EngineEvent> feed_;
};

}  // namespace ostrin::engine
