#include "OstrinEngine/Chores/ChoreSteps.hpp"

#include "OstrinEngine/Driver/Route.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Judgement/Approval.hpp"
#include "OstrinEngine/Judgement/ApprovedStep.hpp"
#include "OstrinEngine/Judgement/Judgement.hpp"
#include "OstrinEngine/Judgement/StepPreview.hpp"
#include "OstrinSpec/Runs/PlanStep.hpp"
#include "OstrinSpec/Tools/Tool.hpp"

namespace ostrin::engine::chores {

void proposeChorePlan(RunDriver& driver, const std::string& approach, const std::vector<ChoreStep>& steps) {
  std::vector<PlanStep> shown;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    const ToolSpec spec = steps[k].step.tool->spec();
    shown.push_back(PlanStep{static_cast<std::int64_t>(k), spec.name, spec.domain, steps[k].sentence, spec.tier});
  }
  driver.emit(Lane::planner, {EngineEvent::Kind::PlanProposed{approach, std::move(shown)}});
  driver.enterPhase(Phase::check, Lane::checker);
}

std::optional<std::string> runChoreSteps(RunDriver& driver, const std::vector<ChoreStep>& steps, const Route& route,
                                         const std::set<std::string>& plannedFolders) {
  std::vector<Compiled> compiled;
  for (const auto& step : steps) compiled.push_back(step.step);
  // A chore after the request's own steps numbers its steps after them.
  const auto base = static_cast<std::int64_t>(driver.records.size());
  const auto previews = previewStep(driver, compiled);
  std::vector<JudgedItems> judged;
  for (const auto& preview : previews) judged.push_back(judgedItems(driver, preview));
  askToMakeChanges(driver, compiled, previews, route, base, plannedFolders, std::nullopt);
  driver.enterPhase(Phase::act, Lane::binder);
  for (std::size_t k = 0; k < compiled.size(); ++k) {
    driver.checkpoint();
    runApprovedStep(driver, compiled[k], base + static_cast<std::int64_t>(k), previews[k], judged[k]);
  }
  driver.enterPhase(Phase::verify, Lane::verifier);
  const auto check = Judgement::checkChanges(driver.changes, driver.parts.scope, *driver.parts.world);
  if (!check) return std::nullopt;
  driver.emit(Lane::verifier, {EngineEvent::Kind::Verified{check->first, check->second}});
  if (check->second) return std::nullopt;
  return check->first;
}

std::string parentOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace ostrin::engine::chores
