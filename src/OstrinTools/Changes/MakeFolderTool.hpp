#pragma once
// The tool make_folder: creates one new folder at the path the model names,
// together with the folders above it that do not exist yet, all or nothing.
// A folder that is already there is no error: nothing changes and the answer
// says so.

#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinTools/Changes/FileStep.hpp"

#include <string>
#include <vector>

namespace ostrin::tools {

class MakeFolderTool : public Tool {
 public:
  MakeFolderTool();
  ~MakeFolderTool() override;

  ToolSpec spec() const override { return spec_; }
  std::vector<Change> plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;

  struct Prepared {
    // One per folder to create, outermost first; none when it exists.
    std::vector<FileStep> steps;
    std::string shown;
  };
  // Reads and checks the call afresh. Throws ToolFailure.
  Prepared prepare(const ToolCall& call, const ToolContext& context) const;

 private:
  ToolSpec spec_;
};

}  // namespace ostrin::tools
