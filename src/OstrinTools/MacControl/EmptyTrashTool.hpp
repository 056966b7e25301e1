#pragma once
// The agent's tool "empty_trash": deletes what the Trash holds, for good.
// Its plan says how many items go; after emptying it reads the Trash again
// and fails when items are left or the Trash cannot be read, so an emptying
// is only reported once it shows.

#include "OstrinSpec/Tools/ChecksItsOwnChanges.hpp"
#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinTools/MacControl/MacControl.hpp"

#include <memory>

namespace ostrin::tools {

class EmptyTrashTool : public Tool, public ChecksItsOwnChanges {
 public:
  EmptyTrashTool(ToolSpec spec, std::shared_ptr<MacControl> control);
  ~EmptyTrashTool() override;

  ToolSpec spec() const override { return spec_; }
  // No change for an empty Trash. Throws ToolFailure when the Trash cannot
  // be read.
  std::vector<Change> plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  // Throws ToolFailure.
  ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  std::vector<std::string> verify(const std::vector<Change>& changes, const ToolContext& context,
                                  std::stop_token stop) override;

  // "Delete 12 items in the Trash for good", planned or done.
  static Change trashChange(std::int64_t items, std::optional<std::int64_t> bytes, bool done);

 private:
  ToolSpec spec_;
  std::shared_ptr<MacControl> control_;
};

}  // namespace ostrin::tools
