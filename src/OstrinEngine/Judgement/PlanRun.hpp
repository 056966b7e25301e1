#pragma once
// Carrying out a file plan: every step previewed, one approval for all of
// them, the steps run one after another, each after the run's own check that
// it may go on, and the reply composed from what was done.

#include "OstrinEngine/Judgement/FilePlan.hpp"

namespace ostrin::engine {

class RunDriver;
struct Route;

// The run's outcome: partial when something is not as it should be,
// completed when the run changed anything, answered otherwise. A plan
// without steps is reported at once. Throws Halt, and the run's stops
// (a "no", nobody at the computer, a stop, the time limit).
Outcome runFilePlanSteps(RunDriver& driver, const FilePlan& plan, const Route& route);

}  // namespace ostrin::engine
