#pragma once
// The tool rename_item: gives one existing file or folder a new name in the
// same folder, never replacing an item there. A file keeps its ending when the
// new name gives none, and a rename that would make a file another kind of
// file, or a folder something opened as a program or a package, is refused.

#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinTools/Changes/FileStep.hpp"

#include <string>
#include <vector>

namespace ostrin::tools {

struct PathDoor;
struct PathDoorItem;

class RenameItemTool : public Tool {
 public:
  RenameItemTool();
  ~RenameItemTool() override;

  ToolSpec spec() const override { return spec_; }
  std::vector<Change> plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;

  // Reads and checks the call afresh. Throws ToolFailure.
  FileStep prepare(const ToolCall& call, const ToolContext& context) const;
  // Throws ToolFailure (refused) when the new name would change what kind of
  // item the person has.
  static void checkKind(const std::string& newName, const std::string& itemPath, const PathDoorItem& item,
                        const PathDoor& door);

 private:
  ToolSpec spec_;
};

}  // namespace ostrin::tools
