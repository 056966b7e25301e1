#include "OstrinEngine/Judgement/PlanRun.hpp"

#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Judgement/ActedOn.hpp"
#include "OstrinEngine/Judgement/Approval.hpp"
#include "OstrinEngine/Judgement/ApprovedStep.hpp"
#include "OstrinEngine/Judgement/StepPreview.hpp"

namespace ostrin::engine {

Outcome runFilePlanSteps(RunDriver& driver, const FilePlan& plan, const Route& route) {
  ChangesByTask made;
  if (!plan.compiled.empty()) {
    const auto previews = previewStep(driver, plan.compiled);
    // What each step's items are now, while the person looks at the question:
    // a step acts on them only while they are still the same items.
    std::vector<JudgedItems> judged;
    for (const auto& preview : previews) judged.push_back(judgedItems(driver, preview));
    askToMakeChanges(driver, plan.compiled, previews, route, plan.firstIndex, {}, std::nullopt);
    for (std::size_t k = 0; k < plan.compiled.size(); ++k) {
      driver.checkpoint();
      const Compiled& step = plan.compiled[k];
      const std::optional<std::vector<Change>> shown =
          k < previews.size() ? std::optional(previews[k]) : std::nullopt;
      const ToolResult result = runApprovedStep(driver, step, plan.firstIndex + static_cast<std::int64_t>(k), shown,
                                                k < judged.size() ? judged[k] : JudgedItems{});
      auto& own = made[step.task];
      own.insert(own.end(), result.changes.begin(), result.changes.end());
    }
  }
  const auto [lines, somethingWrong] = checkSelectionActedOn(driver, plan, made);
  std::string reply;
  for (const auto& line : lines) reply += (reply.empty() ? "" : "\n\n") + line;
  if (!reply.empty()) driver.say(reply);
  if (somethingWrong) return Outcome::partial;
  return driver.changes.empty() ? Outcome::answered : Outcome::completed;
}

}  // namespace ostrin::engine
