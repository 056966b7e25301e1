#pragma once
// The agent's tools "keep_awake" and "let_mac_sleep": hold the Mac awake for
// some minutes, until a download finishes or until let go, and let it go
// again. Each reports success only when the system shows the hold (or its
// absence) afterwards, and leaves an undo step that brings back the hold as
// it was before. Also the words of a hold.

#include "OstrinSpec/Tools/ChecksItsOwnChanges.hpp"
#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinTools/MacControl/MacControl.hpp"

#include <memory>

namespace ostrin {
struct WhenWords;
}

namespace ostrin::tools {

class KeepAwakeTool : public Tool, public ChecksItsOwnChanges {
 public:
  explicit KeepAwakeTool(std::shared_ptr<MacControl> control);
  ~KeepAwakeTool() override;

  ToolSpec spec() const override { return spec_; }
  // Throws ToolFailure.
  std::vector<Change> plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  // Throws ToolFailure.
  ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  std::vector<std::string> verify(const std::vector<Change>& changes, const ToolContext& context,
                                  std::stop_token stop) override;

  // Throws ToolFailure.
  AwakeRequest readRequest(const ToolCall& call) const;

 private:
  ToolSpec spec_;
  std::shared_ptr<MacControl> control_;
};

class LetMacSleepTool : public Tool, public ChecksItsOwnChanges {
 public:
  explicit LetMacSleepTool(std::shared_ptr<MacControl> control);
  ~LetMacSleepTool() override;

  ToolSpec spec() const override { return spec_; }
  std::vector<Change> plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  // Throws ToolFailure.
  ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  std::vector<std::string> verify(const std::vector<Change>& changes, const ToolContext& context,
                                  std::stop_token stop) override;

 private:
  ToolSpec spec_;
  std::shared_ptr<MacControl> control_;
};

// "1 minute", "45 minutes", "1 hour 30 minutes", "168 hours".
std::string minutesWords(double minutes);
// The request as a command: "Keep this Mac awake for 1 hour 30 minutes, with
// the displays on".
std::string requestSentence(const AwakeRequest& request);
// "Your Mac stays awake until 3:30 PM, as long as Ostrin is open."
std::string holdSentence(const AwakeState& hold, const WhenWords& words, Date now);

}  // namespace ostrin::tools
