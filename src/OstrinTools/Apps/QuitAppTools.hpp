#pragma once
// The agent's tools that quit apps: "quit_app" quits one open app and
// "quit_apps" several in one step. An app is only ever asked to quit the way
// its own Quit command does; one still open after the wait (asking about
// unsaved work) is reported, never forced or asked again. The desktop's own
// parts and this application are refused. Quitting is not put back.

#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinTools/Workspace/MacWorkspace.hpp"

#include <memory>

namespace ostrin::tools {

class QuitAppTool : public Tool {
 public:
  explicit QuitAppTool(std::shared_ptr<MacWorkspace> workspace);
  ~QuitAppTool() override;

  ToolSpec spec() const override { return spec_; }
  // One change of kind quit. Throws ToolFailure.
  std::vector<Change> plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  // Throws ToolFailure, also when the app stayed open.
  ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;

  // The open app the call names. Throws ToolFailure.
  MacApp resolve(const ToolCall& call) const;

 private:
  ToolSpec spec_;
  std::shared_ptr<MacWorkspace> workspace_;
};

class QuitAppsTool : public Tool {
 public:
  explicit QuitAppsTool(std::shared_ptr<MacWorkspace> workspace);
  ~QuitAppsTool() override;

  ToolSpec spec() const override { return spec_; }
  // One change of kind quit per app. Throws ToolFailure.
  std::vector<Change> plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  // Quits the apps one after another. Throws ToolFailure when none ended.
  ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;

  // The open apps the call names, each once, in the order first named; the
  // first name that fails or is refused fails the whole call. Throws ToolFailure.
  std::vector<MacApp> resolve(const ToolCall& call) const;

 private:
  ToolSpec spec_;
  std::shared_ptr<MacWorkspace> workspace_;
};

}  // namespace ostrin::tools
