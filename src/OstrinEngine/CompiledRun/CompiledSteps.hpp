#pragma once
// Carrying out one step a request compiler (or a chain) made by code: the
// checks before it (its tool, the run's step limit, the items and options it
// names, what it would send off the Mac, its preview, the internet, whether
// the request calls for it, a cautious route, a chain's approval), the
// person's approval when the step asks for it (left undone or stopped when
// nobody is at the Mac, previewed again after a yes), and the tool call with
// its read-backs: changes held to what was shown and put back when they
// differ, files looked for on disk, items of other domains read back by their
// tool.

#include "OstrinSpec/Compiling/StepOutcome.hpp"
#include "OstrinSpec/Tools/Change.hpp"
#include "OstrinSpec/Coding/JSONValue.hpp"
#include "OstrinSpec/Tools/RiskTier.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ostrin {
class Tool;
struct ToolSpec;
}  // namespace ostrin

namespace ostrin::engine {

class RunDriver;
struct Route;

// `index` is the step's number in the run: its position in its compilation,
// or a chain's step number, which keys the chain's approval. Throws
// CompiledHalt when the step cannot be done as shown, Stop for what ends the
// whole run (the limit of steps, a "no" to a step that does not skip, nobody
// at the Mac for a step that does not wait, a missing permission, a stop),
// and a tool's own errors.
StepOutcome runCompiledStep(RunDriver& driver, const CompiledStep& step, std::int64_t index, const Route& route);

// What a step needs once its checks decided that it asks the person.
struct AskingStep {
  const CompiledStep& step;
  std::int64_t index;
  std::shared_ptr<Tool> tool;
  const ToolSpec& spec;
  std::string callText;
  std::vector<Change> preview;
  RiskTier tier;
  // The step asks only because the route is cautious.
  bool cautiousAsk;
};

// The asking half of a step: its approval, and on a yes a fresh preview that
// must match what was shown before the call runs. Throws as runCompiledStep.
StepOutcome askForCompiledStep(RunDriver& driver, const AskingStep& asking);

// Runs the call and reads back what it did against `expected` (what the
// person was shown, or the preview that replaced it). Gives a done outcome;
// throws CompiledHalt for a step that did more than shown or does not read
// back, Stop failed for a missing permission, and any other error of the
// tool unchanged.
StepOutcome runCompiledCall(RunDriver& driver, const CompiledStep& step, const std::shared_ptr<Tool>& tool,
                            const std::string& toolName, const JSONValue::Object& arguments,
                            const std::string& callText, std::int64_t index, const std::vector<Change>& expected);

// The higher of the tool's tier and the step's own.
RiskTier effectiveTier(RiskTier toolTier, const CompiledStep& step);

}  // namespace ostrin::engine
