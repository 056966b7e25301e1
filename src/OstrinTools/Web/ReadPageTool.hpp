#pragma once
// The agent's tool "read_page": reads the text of one https web page through
// the page service and hands on an excerpt with the page's title, as a web
// text record for later steps. It changes nothing on the computer.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Tools/Tool.hpp"

#include <cstdint>
#include <functional>

namespace ostrin::tools {

class ReadPageTool : public Tool {
 public:
  // The most characters handed on is at least 1; `now` stamps when a page
  // was read.
  ReadPageTool(std::int64_t maximumCharacters, std::function<Date()> now);

  ToolSpec spec() const override { return spec_; }
  // No changes. Throws ToolFailure.
  std::vector<Change> plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  // Throws ToolFailure.
  ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;

  std::int64_t maximumCharacters() const { return maximumCharacters_; }

 private:
  // The https address the call gives. Throws ToolFailure.
  std::string address(const ToolCall& call, const ToolContext& context) const;

  ToolSpec spec_;
  std::int64_t maximumCharacters_;
  std::function<Date()> now_;
};

}  // namespace ostrin::tools
