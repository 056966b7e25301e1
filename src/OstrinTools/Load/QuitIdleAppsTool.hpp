#pragma once
// The agent's tool "quit_idle_apps": quits the apps a run offered to close,
// named by process identity, each through its own polite quit, once it has
// checked again that each is still an app that may be quit and has gone
// unused. What closed, what stayed open and the memory before are handed to
// the run's later balance step. A quit app cannot be put back.

#include "OstrinSpec/Compiling/CompiledStep.hpp"
#include "OstrinSpec/Health/ProcessControl.hpp"
#include "OstrinSpec/Tools/Tool.hpp"

#include <memory>
#include <vector>

namespace ostrin::tools {

class QuitIdleAppsTool : public Tool {
 public:
  explicit QuitIdleAppsTool(std::shared_ptr<ProcessControl> control);
  ~QuitIdleAppsTool() override;

  ToolSpec spec() const override { return spec_; }
  // One quit change per app it would quit. Throws ToolFailure.
  std::vector<Change> plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  // Throws ToolFailure.
  ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;

  // The compiled step that offers to quit the apps, chosen from the reading,
  // naming each by its process identity; it asks first and a "no" skips it.
  static CompiledStep step(const std::vector<LoadApp>& apps, const LoadReading& reading);

 private:
  std::vector<LoadApp> resolve(const ToolCall& call, std::stop_token stop) const;

  ToolSpec spec_;
  std::shared_ptr<ProcessControl> control_;
};

}  // namespace ostrin::tools
