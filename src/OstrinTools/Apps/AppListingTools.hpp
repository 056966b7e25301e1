#pragma once
// The agent's read-only app tools: "list_running_apps" (the apps open now,
// with the one in front and the hidden ones where the desktop tells) and
// "list_installed_apps" (the installed apps, split into those the person
// added and those that came with the system). Each answers with a one-line
// digest, a line per app and a JSON object, and changes nothing.

#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinTools/Workspace/MacWorkspace.hpp"

#include <memory>

namespace ostrin::tools {

class ListRunningAppsTool : public Tool {
 public:
  explicit ListRunningAppsTool(std::shared_ptr<MacWorkspace> workspace);
  ~ListRunningAppsTool() override;

  ToolSpec spec() const override { return spec_; }
  // No changes. Throws ToolFailure when the call carries any argument.
  std::vector<Change> plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;

 private:
  ToolSpec spec_;
  std::shared_ptr<MacWorkspace> workspace_;
};

class ListInstalledAppsTool : public Tool {
 public:
  explicit ListInstalledAppsTool(std::shared_ptr<MacWorkspace> workspace);
  ~ListInstalledAppsTool() override;

  ToolSpec spec() const override { return spec_; }
  // No changes. Throws ToolFailure when the call carries any argument.
  std::vector<Change> plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;

 private:
  ToolSpec spec_;
  std::shared_ptr<MacWorkspace> workspace_;
};

}  // namespace ostrin::tools
