#pragma once
// The agent's tool "reveal_in_finder": shows one existing file or folder,
// selected, in the file manager. It changes nothing on disk; other tools
// point the model to it when opening a file would run code or load a web
// address.

#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinTools/Workspace/MacWorkspace.hpp"
#include "OstrinTools/Finding/PathDoor.hpp"

#include <memory>
#include <utility>

namespace ostrin::tools {

class RevealInFinderTool : public Tool {
 public:
  explicit RevealInFinderTool(std::shared_ptr<MacWorkspace> workspace);
  ~RevealInFinderTool() override;

  ToolSpec spec() const override { return spec_; }
  // One change of kind opened; nothing is shown. Throws ToolFailure.
  std::vector<Change> plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  // Throws ToolFailure, also when no file manager could show the item.
  ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;

  // The door and the item the call names. Throws ToolFailure.
  std::pair<PathDoor, PathDoor::Item> resolve(const ToolCall& call, const ToolContext& context) const;

 private:
  ToolSpec spec_;
  std::shared_ptr<MacWorkspace> workspace_;
};

}  // namespace ostrin::tools
