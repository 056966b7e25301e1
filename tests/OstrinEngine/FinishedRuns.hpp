#pragma once
// The receipt of a finished run, read from its events: the last one, the run
// finished, carries it.

#include "OstrinSpec/Runs/EngineEvent.hpp"

#include <vector>

namespace ostrin::engine {

inline Receipt receiptOf(const std::vector<EngineEvent>& events) {
  return events.back().kind.as<EngineEvent::Kind::RunFinished>()->receipt;
}

}  // namespace ostrin::engine
