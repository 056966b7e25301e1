#pragma once
// The agent's tools "screen_act" (put the displays to sleep, lock the
// screen, start the screen saver) and "power_mac" (sleep, restart, shut
// down, log out). Neither leaves an undo step: none of these acts can be
// put back by the application. screen_act reads the screen back when the
// engine checks its step.

#include "OstrinSpec/Tools/ChecksItsOwnChanges.hpp"
#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinTools/MacControl/MacControl.hpp"

#include <chrono>
#include <memory>

namespace ostrin::tools {

class ScreenActTool : public Tool, public ChecksItsOwnChanges {
 public:
  // pause: the wait between two readings of the screen while checking.
  explicit ScreenActTool(std::shared_ptr<MacControl> control,
                         std::chrono::milliseconds pause = std::chrono::milliseconds(150));
  ~ScreenActTool() override;

  ToolSpec spec() const override { return spec_; }
  // One change. Throws ToolFailure.
  std::vector<Change> plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  // Throws ToolFailure.
  ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  // Gives the screen 20 more readings to show each act.
  std::vector<std::string> verify(const std::vector<Change>& changes, const ToolContext& context,
                                  std::stop_token stop) override;

  // Throws ToolFailure.
  MacAct readAct(const ToolCall& call) const;

 private:
  ToolSpec spec_;
  std::shared_ptr<MacControl> control_;
  std::chrono::milliseconds pause_;
};

class PowerMacTool : public Tool {
 public:
  explicit PowerMacTool(std::shared_ptr<MacControl> control);
  ~PowerMacTool() override;

  ToolSpec spec() const override { return spec_; }
  // One change without an item. Throws ToolFailure.
  std::vector<Change> plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  // Throws ToolFailure.
  ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;

  // Throws ToolFailure.
  MacAct readAct(const ToolCall& call) const;

 private:
  ToolSpec spec_;
  std::shared_ptr<MacControl> control_;
};

}  // namespace ostrin::tools
