#pragma once
// What starting a request returns at once: the run's identity, the request as
// handed over, and the stream on which the run reports its events in order,
// from runStarted to runFinished. Lives in memory only.

#include "OstrinSpec/Concurrency/AsyncStream.hpp"
#include "OstrinSpec/Runs/EngineEvent.hpp"
#include "OstrinSpec/Coding/UUID.hpp"

#include <string>

namespace ostrin {

struct Run {
  // Stop, undo and every event of the run refer to it.
  UUID id;
  std::string request;
  AsyncStream<EngineEvent> events;

  // The run an engine that cannot read text attached from another app gives
  // for such a request: it starts, finishes unable with a sentence saying so,
  // and ends, having done nothing.
  static Run unreadableAttachment(std::string request);
};

}  // namespace ostrin
