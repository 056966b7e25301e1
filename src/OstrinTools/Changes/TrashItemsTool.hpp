#pragma once
// The tool trash_items: deletes the files and folders the model names by
// moving them to the scope's trash, all or nothing, so that every deletion
// can be put back. A folder is described by how many items it holds.

#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinTools/Finding/CloudFiles.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostrin::tools {

class TrashItemsTool : public Tool {
 public:
  explicit TrashItemsTool(CloudFiles cloud = CloudFiles::standard());
  ~TrashItemsTool() override;

  ToolSpec spec() const override { return spec_; }
  std::vector<Change> plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;

  const CloudFiles cloud;

  struct FolderSummary {
    // "the folder Photos and the 2,318 items in it", "the empty folder Photos".
    std::string label;
    // The files' total; none past 10,000 items.
    std::optional<std::uint64_t> bytes;
  };
  static FolderSummary folderSummary(const std::string& path);

 private:
  ToolSpec spec_;
};

}  // namespace ostrin::tools
