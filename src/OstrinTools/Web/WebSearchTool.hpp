#pragma once
// The agent's tool "web_search": searches the open web with the person's own
// words through the search service and lists the results, each with its
// address and snippet. It changes nothing on the computer.

#include "OstrinSpec/Tools/Tool.hpp"

#include <cstdint>

namespace ostrin::tools {

class WebSearchTool : public Tool {
 public:
  // The result count is held within 1...20.
  explicit WebSearchTool(std::int64_t resultCount);

  ToolSpec spec() const override { return spec_; }
  // No changes; unavailable with the service's reason when it cannot search.
  // Throws ToolFailure.
  std::vector<Change> plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  // Throws ToolFailure.
  ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;

  std::int64_t resultCount() const { return resultCount_; }

 private:
  std::string query(const ToolCall& call, const ToolContext& context) const;

  ToolSpec spec_;
  std::int64_t resultCount_;
};

}  // namespace ostrin::tools
