#pragma once
// The run's guarded handling of one compiled step, as the task executor needs
// it before the plan's one approval: read steps of documents run at once, and
// the single step of an open request is previewed, asked for and run. The
// preview-approve-run bridge of the plan hands its own operations in, so that
// these steps pass the same guards, records and checks as every other.

#include "OstrinEngine/Judgement/FilePlan.hpp"
#include "OstrinSpec/Tools/Change.hpp"
#include "OstrinSpec/Tools/ToolResult.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace ostrin::engine {

struct StepGuards {
  // The changes the step would make now. Throws Halt when it cannot tell.
  std::function<std::vector<Change>(const Compiled& step)> preview;
  // Returns when the step may run: asked and granted, or not in need of
  // asking. Throws the run's stop when declined or cancelled.
  std::function<void(const Compiled& step, const std::vector<Change>& changes)> ask;
  // Runs the step as the given step number, held to the shown changes when
  // there are any. Throws Halt or the run's stop.
  std::function<ToolResult(const Compiled& step, std::int64_t index, const std::optional<std::vector<Change>>& shown)>
      run;
};

}  // namespace ostrin::engine
