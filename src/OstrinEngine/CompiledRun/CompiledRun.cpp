#include "OstrinEngine/CompiledRun/CompiledRun.hpp"

#include "OstrinEngine/CompiledRun/CompiledHalt.hpp"
#include "OstrinEngine/CompiledRun/CompiledSteps.hpp"
#include "OstrinEngine/CompiledRun/Compiling.hpp"
#include "OstrinEngine/Driver/Route.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinSpec/Compiling/RequestCompiler.hpp"
#include "OstrinSpec/Tools/Tool.hpp"

#include <algorithm>

namespace ostrin::engine {

Outcome runCompiled(RunDriver& driver, RequestCompiler& compiler, const Route& route) {
  Compiling compiling = compile(driver, compiler);
  if (const auto* ended = std::get_if<Compiling::Ended>(&compiling.value)) return ended->outcome;
  const Compilation& compilation = std::get<Compiling::Compiled>(compiling.value).compilation;

  std::vector<PlanStep> plan;
  for (std::size_t i = 0; i < compilation.steps.size(); ++i) {
    const CompiledStep& step = compilation.steps[i];
    const auto tool = driver.parts.tool(step.call.tool);
    const std::string domain = tool ? tool->spec().domain : compiler.domain();
    const RiskTier tier = effectiveTier(tool ? tool->spec().tier : RiskTier::read, step);
    plan.push_back(PlanStep{static_cast<std::int64_t>(i), step.call.tool, domain, step.sentence, tier});
  }
  driver.emit(Lane::planner, {EngineEvent::Kind::PlanProposed{compilation.approach, plan}});
  driver.enterPhase(Phase::act, Lane::binder);

  // The first step that asks anyway answers the caution for the whole run.
  if (route.cautious) {
    for (std::size_t i = 0; i < compilation.steps.size(); ++i) {
      if (!driver.parts.tool(compilation.steps[i].call.tool)) continue;
      if (rawValue(plan[i].tier) >= rawValue(RiskTier::destructive) || compilation.steps[i].asks) {
        driver.cautionAnswered = true;
        break;
      }
    }
  }

  std::vector<StepOutcome> outcomes;
  std::optional<Outcome> halted;
  for (std::size_t i = 0; i < compilation.steps.size(); ++i) {
    driver.checkpoint();
    try {
      outcomes.push_back(runCompiledStep(driver, compilation.steps[i], static_cast<std::int64_t>(i), route));
    } catch (const CompiledHalt& halt) {
      outcomes.push_back(StepOutcome{compilation.steps[i], StepOutcome::State::failed, std::nullopt, halt.text});
      halted = halt.outcome;
      break;
    }
  }

  driver.enterPhase(Phase::compose, Lane::composer);
  driver.say(compiler.follow(compilation, outcomes, driver.control->stopToken()));
  if (halted) return *halted;
  const bool allDone = std::all_of(outcomes.begin(), outcomes.end(),
                                   [](const StepOutcome& outcome) { return outcome.state == StepOutcome::State::done; });
  if (allDone && compilation.offer) driver.offer = compilation.offer;
  return driver.changes.empty() ? Outcome::answered : Outcome::completed;
}

}  // namespace ostrin::engine
