#pragma once
// Carrying out a routed request with its domain's request compiler instead of
// the model: the compiler reads the request (after its permissions are
// settled), the plan is shown, the steps run one by one with their checks and
// approvals, and the compiler words the reply from what became of them.

#include "OstrinSpec/Runs/Outcome.hpp"

namespace ostrin {
class RequestCompiler;
}

namespace ostrin::engine {

class RunDriver;
struct Route;

// The run's outcome. A step that halts ends the steps with its outcome, after
// the compiler's closing words; throws the Stops that end the whole run (a
// "no" to a step that does not skip, nobody at the Mac, a limit, a stop).
Outcome runCompiled(RunDriver& driver, RequestCompiler& compiler, const Route& route);

}  // namespace ostrin::engine
