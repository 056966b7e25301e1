#pragma once
// The tool copy_files: puts copies of existing files and folders into one
// existing folder and leaves the originals where they are, all or nothing.
// A copy lands under a hidden name first, so it is never seen half-made and
// never replaces an item.

#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinTools/Finding/CloudFiles.hpp"

#include <vector>

namespace ostrin::tools {

class CopyFilesTool : public Tool {
 public:
  explicit CopyFilesTool(CloudFiles cloud = CloudFiles::standard());
  ~CopyFilesTool() override;

  ToolSpec spec() const override { return spec_; }
  std::vector<Change> plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;

  const CloudFiles cloud;

 private:
  ToolSpec spec_;
};

}  // namespace ostrin::tools
