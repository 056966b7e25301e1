#pragma once
// The fixed rules a plan the model made goes through before any step runs:
// steps that cannot work or would only repeat an earlier call are left out,
// repeats of a tool that takes all its items at once are merged, repeats past
// the model's own count are dropped, the web source that fits goes first in
// a plan that needs the internet and names none, and the plan is cut to the
// plan length. Every change is told as a note.

#include "OstrinSpec/Runs/PlanStep.hpp"
#include "OstrinSpec/Tools/ToolCall.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace ostrin {
class Tool;
struct ToolSpec;
}  // namespace ostrin

namespace ostrin::engine {

struct Route;
struct WebPage;

struct CleanedPlan {
  std::vector<std::shared_ptr<Tool>> tools;
  // In the order made, each once.
  std::vector<std::string> notes;

  // The notes joined by blanks; none when nothing changed.
  std::optional<std::string> reason() const;
};

// What the run knows when a plan is cleaned up.
struct PlanContext {
  // The words the person typed.
  std::string typed;
  // The pages this run's searches returned.
  std::vector<WebPage> webPages;
  // The calls that succeeded in this run.
  std::unordered_set<ToolCall> succeeded;
  std::int64_t planLength = 0;
};

CleanedPlan cleanUpPlan(const std::vector<std::shared_ptr<Tool>>& tools, std::optional<std::int64_t> calls,
                        const Route& route, const std::vector<std::shared_ptr<Tool>>& offered,
                        const PlanContext& context);

// The tool has a required parameter and every required one takes a list.
bool takesItemsInOneCall(const ToolSpec& spec);

// One plan step per tool, told by the tool's title.
std::vector<PlanStep> planSteps(const std::vector<std::shared_ptr<Tool>>& tools);

}  // namespace ostrin::engine
