#pragma once
// The agent's tool "look_up": looks a person, place, thing, idea or word up
// in the encyclopedia with the person's own words, lists the facts found with
// their sources, shows the first as a fact card and hands them on as web
// texts. It changes nothing on the computer.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Network/FactResult.hpp"
#include "OstrinSpec/Tools/Tool.hpp"

#include <cstdint>
#include <functional>

namespace ostrin::tools {

class LookUpTool : public Tool {
 public:
  // The result count is held within 1...5; `now` stamps when facts were read.
  LookUpTool(std::int64_t resultCount, std::function<Date()> now);

  ToolSpec spec() const override { return spec_; }
  // No changes. Throws ToolFailure.
  std::vector<Change> plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  // Throws ToolFailure.
  ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;

  std::int64_t resultCount() const { return resultCount_; }

  // "Title: description", the summary under it, then the source line.
  static std::string factText(const FactResult& fact);

 private:
  std::string topic(const ToolCall& call, const ToolContext& context) const;

  ToolSpec spec_;
  std::int64_t resultCount_;
  std::function<Date()> now_;
};

}  // namespace ostrin::tools
