#pragma once
// The agent's tool "open_app": launches an installed app, or brings it to the
// front when it runs. Its plan says which of the two it will be; opening is
// not put back.

#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinTools/Workspace/MacWorkspace.hpp"

#include <memory>

namespace ostrin::tools {

class OpenAppTool : public Tool {
 public:
  explicit OpenAppTool(std::shared_ptr<MacWorkspace> workspace);
  ~OpenAppTool() override;

  ToolSpec spec() const override { return spec_; }
  // One change of kind launched. Throws ToolFailure.
  std::vector<Change> plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  // Throws ToolFailure, also when the system would not start the app.
  ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;

  // The app the call names, looked up afresh among the running apps and then
  // the installed ones. Throws ToolFailure.
  MacApp resolve(const ToolCall& call) const;

 private:
  ToolSpec spec_;
  std::shared_ptr<MacWorkspace> workspace_;
};

}  // namespace ostrin::tools
