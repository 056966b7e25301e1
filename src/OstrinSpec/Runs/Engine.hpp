#pragma once
// The one door to the agent. A start operation returns its Run at once and the
// run's work goes on in a task of its own, reporting on the run's own stream.
// Identifiers are UUIDs, never free text, because a run's id later names its
// undo journal.

#include "OstrinSpec/Runs/AttachedText.hpp"
#include "OstrinSpec/Concurrency/Broadcast.hpp"
#include "OstrinSpec/Tools/Change.hpp"
#include "OstrinSpec/Runs/EngineEvent.hpp"
#include "OstrinSpec/Runs/Run.hpp"
#include "OstrinSpec/Runs/RunOrigin.hpp"
#include "OstrinSpec/Runs/TurnContext.hpp"
#include "OstrinSpec/Coding/UUID.hpp"
#include "OstrinSpec/Tools/UndoError.hpp"

#include <optional>
#include <string>
#include <vector>

namespace ostrin {

class Engine {
 public:
  virtual ~Engine();

  // The words alone.
  virtual Run start(std::string request) = 0;
  // With what the previous turn left in its receipt's context.
  virtual Run startFollowing(std::string request, std::optional<TurnContext> previous) = 0;
  // With text selected in another app.
  virtual Run startWithSelection(std::string request, AttachedText selection) = 0;
  // For routines and shortcuts: a run not started by the person asks nobody
  // when nobody is at the computer.
  virtual Run startFromOrigin(std::string request, RunOrigin origin) = 0;

  // Answers the approval request with this id. An answer that arrives before
  // the run waits is held until it does; the run then emits approvalResolved.
  virtual void answerApproval(const UUID& approval, bool granted) = 0;
  // Stops the run after the step it is on; questions it waits on resume as
  // cancelled and its receipt's outcome is cancelled.
  virtual void stop(const UUID& run) = 0;
  // Puts back a finished run and returns the changes put back, sending
  // undone with them on the engine-wide feed. Throws UndoError:
  // runStillActive while the run goes, beingPutBack while another undo of it
  // goes, noRecord when it left no record, incomplete when only part was put
  // back.
  virtual std::vector<Change> undo(const UUID& run) = 0;

  // A new, independent engine-wide feed, for as long as the returned listener
  // lives. It carries only the undone events of runs put back from now on,
  // each numbered on from the run's own last event; the events of a run while
  // it goes reach its own stream alone.
  virtual Broadcast<EngineEvent>::Listener events() = 0;
};

}  // namespace ostrin
