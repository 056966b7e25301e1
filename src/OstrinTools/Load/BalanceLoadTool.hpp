#pragma once
// The agent's tool "balance_load": measures the load for a few seconds, moves
// the person's own heavy background work into the background band one
// process at a time, reads each move back from the system, measures again
// and reports the figures and the health score before and after, with the
// apps an earlier quit step of the run closed. Its moves are put back by the
// system domain's undo. It also tells an answer beforehand whether balancing
// has anything to do.

#include "OstrinSpec/Health/LoadTiming.hpp"
#include "OstrinSpec/Health/ProcessControl.hpp"
#include "OstrinSpec/Tools/AssessesLoad.hpp"
#include "OstrinSpec/Tools/ChecksItsOwnChanges.hpp"
#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinTools/Load/LoadPlan.hpp"

#include <memory>
#include <string>
#include <vector>

namespace ostrin::tools {

class BalanceLoadTool : public Tool, public ChecksItsOwnChanges, public AssessesLoad {
 public:
  static constexpr LoadTiming live{2.5, 0.5, 2.0, 1.0};
  static constexpr LoadTiming sandbox{2.5, 0, 2.0, 1.0};
  // The change path every balancing change is recorded under.
  static constexpr const char* path = "system:balance";

  BalanceLoadTool(std::shared_ptr<ProcessControl> control, LoadTiming timing);
  ~BalanceLoadTool() override;

  ToolSpec spec() const override { return spec_; }
  // One setting change when it moves; none when it only measures. Throws ToolFailure.
  std::vector<Change> plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  // Throws ToolFailure (transient) when the load cannot be read.
  ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  // One sentence for each moved process that is no longer in the band;
  // one that has ended is not a problem.
  std::vector<std::string> verify(const std::vector<Change>& changes, const ToolContext& context,
                                  std::stop_token stop) override;
  // An instant reading lends the snapshot's processor shares to its processes.
  bool assessLoad(const VitalsSnapshot& now) override;

  static std::string movedSentence(const LoadBalanced& card);
  static std::string putBackSummary(const LoadBalanced& card);
  static std::string digest(const LoadBalanced& card, const std::vector<std::string>& kept);
  static std::string balancedSentence(const LoadReading& reading, const LoadPlan& plan,
                                      const std::vector<std::string>& kept);
  static std::string memorySentence(const LoadReading& reading);
  static LoadBalanced::Figures figuresOf(const LoadReading& reading);

 private:
  ToolSpec spec_;
  std::shared_ptr<ProcessControl> control_;
  LoadTiming timing_;
};

}  // namespace ostrin::tools
