#pragma once
// The agent's tool "mac_status": one live reading of this computer said in
// two texts (a line and a detailed list), handed to the model as data, and
// shown on the Mac card with a short history of recent samples. It changes
// nothing, and without a source of readings it refuses rather than let the
// model guess figures.

#include "OstrinSpec/Health/VitalsSnapshot.hpp"
#include "OstrinSpec/Tools/Tool.hpp"

#include <chrono>
#include <stop_token>

namespace ostrin {
class VitalsProviding;
}

namespace ostrin::tools {

class MacStatusTool : public Tool {
 public:
  // pause: the wait between the readings that top the history up.
  explicit MacStatusTool(ToolSpec spec, std::chrono::milliseconds pause = std::chrono::milliseconds(200));
  ~MacStatusTool() override;

  ToolSpec spec() const override { return spec_; }
  // No changes. Throws ToolFailure without a source of readings.
  std::vector<Change> plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  // Throws ToolFailure.
  ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;

  // "This Mac now: CPU 12% busy; memory …; heat nominal."
  static std::string digest(const VitalsSnapshot& snapshot);
  static std::string detail(const VitalsSnapshot& snapshot);
  // "battery 80%, charging" or "on wall power, no battery".
  static std::string powerWords(const VitalsSnapshot::Power& power);
  // The recent samples up to the reading, topped up to six with new readings.
  std::vector<VitalsSample> history(VitalsProviding& vitals, const VitalsSnapshot& snapshot,
                                    std::stop_token stop) const;

 private:
  ToolSpec spec_;
  std::chrono::milliseconds pause_;
};

}  // namespace ostrin::tools
