#pragma once
// The agent's tool "change_setting": changes one of the Mac's settings to a
// value given as text and says so only once the system reads the new value
// back. A change already in effect is skipped; one the system does not take
// is put back where it was and fails. A change that took leaves an undo step
// with the value before.

#include "OstrinSpec/Tools/ChecksItsOwnChanges.hpp"
#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinTools/MacControl/MacControl.hpp"

#include <chrono>
#include <memory>

namespace ostrin::tools {

class ChangeSettingTool : public Tool, public ChecksItsOwnChanges {
 public:
  // settle: how long the read-back may wait for a change to show.
  ChangeSettingTool(std::shared_ptr<MacControl> control, std::chrono::duration<double> settle);
  ~ChangeSettingTool() override;

  // A call read: the setting, the value it is to take, and the value it had.
  struct ReadCall {
    MacSetting setting = MacSetting::appearance;
    SettingValue target;
    std::optional<SettingValue> previous;
  };

  ToolSpec spec() const override { return spec_; }
  // Always one change, also when the setting has the value already. Throws
  // ToolFailure.
  std::vector<Change> plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  // Throws ToolFailure.
  ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  // One problem per reported change that no longer reads as made.
  std::vector<std::string> verify(const std::vector<Change>& changes, const ToolContext& context,
                                  std::stop_token stop) override;

  // home stands for "~" in paths. Throws ToolFailure.
  ReadCall readCall(const ToolCall& call, const std::string& home) const;
  // The value read until it matches the target or the settle time is over;
  // the last one read (none when nothing could be read) otherwise.
  std::optional<SettingValue> readBack(MacSetting setting, const SettingValue& target, std::stop_token stop) const;

 private:
  ToolSpec spec_;
  std::shared_ptr<MacControl> control_;
  std::chrono::duration<double> settle_;
};

}  // namespace ostrin::tools
