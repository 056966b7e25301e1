#pragma once
// What each step of a plan would change, asked before the plan is approved:
// a step made by code may carry its expected changes already; any other
// asks its tool, with the places it may not touch refused. One step that
// cannot be previewed stops the plan before anything is asked or changed.

#include "OstrinEngine/Judgement/FilePlan.hpp"

#include <vector>

namespace ostrin::engine {

class RunDriver;

// One list of changes per step, in the steps' order. Throws Halt with
// "Nothing was changed: …" for a step that cannot be previewed, Stop failed
// for a tool without a permission it needs, and the run's stops.
std::vector<std::vector<Change>> previewStep(RunDriver& driver, const std::vector<Compiled>& steps);
// The same for one step.
std::vector<Change> previewStep(RunDriver& driver, const Compiled& step);

}  // namespace ostrin::engine
