#pragma once
// Every action the agent can take is a tool: it describes itself to the model
// and the person, says what a call would change before it acts, and carries
// the call out. Tools are values held by shared_ptr; plan and run may be
// called from any thread and block until done. A stop request ends their
// waits. The refinements a tool may add (ChecksItsOwnChanges, OffersOptions,
// OwnReach) are separate interfaces a tool class also derives from.

#include "OstrinSpec/Tools/Change.hpp"
#include "OstrinSpec/Tools/ToolCall.hpp"
#include "OstrinSpec/Tools/ToolContext.hpp"
#include "OstrinSpec/Tools/ToolResult.hpp"
#include "OstrinSpec/Tools/ToolSpec.hpp"

#include <stop_token>
#include <vector>

namespace ostrin {

class Tool {
 public:
  virtual ~Tool();

  // The same for every read of one tool.
  virtual ToolSpec spec() const = 0;
  // The changes the call would make, without making any (what an approval
  // shows). Throws ToolFailure.
  virtual std::vector<Change> plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) = 0;
  // Carries the call out. Throws ToolFailure.
  virtual ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token stop) = 0;
};

}  // namespace ostrin
