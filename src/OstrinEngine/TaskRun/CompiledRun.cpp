#include "OstrinEngine/TaskRun/CompiledRun.hpp"

#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Driver/Stop.hpp"
#include "OstrinEngine/Kernel/Registry.hpp"
#include "OstrinEngine/TaskRun/ApprovalTexts.hpp"
#include "OstrinEngine/TaskRun/StepTexts.hpp"
#include "OstrinEngine/TaskRun/ToolSteps.hpp"
#include "OstrinSpec/Decisions/TypedAsking.hpp"
#include "OstrinSpec/Tools/Tool.hpp"

#include <algorithm>

namespace ostrin::engine {
namespace {

// No compiler run here puts typed questions to the decision model; one that
// tried would otherwise wait on a model this run never set up.
class NoTypedQuestions : public TypedAsking {
 public:
  Decided ask(const Question&, std::stop_token) override {
    throw Stop::unable("This request needs a question answered that this copy of Ostrin cannot ask yet.");
  }
};

Outcome outcomeOf(Compilation::Ending ending) {
  switch (ending) {
    case Compilation::Ending::answered: return Outcome::answered;
    case Compilation::Ending::unable: return Outcome::unable;
    case Compilation::Ending::declined: return Outcome::declined;
    case Compilation::Ending::asking: return Outcome::asked;
  }
  return Outcome::answered;
}

RiskTier higher(RiskTier a, std::optional<RiskTier> b) {
  return b && rawValue(*b) > rawValue(a) ? *b : a;
}

}  // namespace

std::optional<Outcome> runCompiled(RunDriver& driver, RequestCompiler& compiler, const std::string& request) {
  std::set<std::string, std::less<>> names;
  for (const auto& tool : driver.parts.tools) names.insert(tool->spec().name);
  NoTypedQuestions asking;
  const Compilation compilation = compiler.compile(request, names, asking, driver.control->stopToken());
  if (compilation.notMine) return std::nullopt;
  if (!compilation.chips.empty()) driver.emit(Lane::router, {EngineEvent::Kind::Understood{compilation.chips}});
  if (compilation.steps.empty()) {
    if (compilation.followUp) driver.followUp = compilation.followUp;
    if (compilation.said) driver.say(*compilation.said);
    return outcomeOf(compilation.ending);
  }

  std::vector<PlanStep> plan;
  for (std::size_t i = 0; i < compilation.steps.size(); ++i) {
    const CompiledStep& step = compilation.steps[i];
    const auto tool = driver.parts.tool(step.call.tool);
    const ToolSpec spec = tool ? tool->spec() : ToolSpec(step.call.tool, compiler.domain(), step.sentence,
                                                         step.sentence, {}, {}, RiskTier::read,
                                                         Provenance::personal, false);
    plan.push_back(PlanStep{static_cast<std::int64_t>(i), step.call.tool, spec.domain, step.sentence,
                            higher(spec.tier, step.tier)});
  }
  driver.emit(Lane::planner, {EngineEvent::Kind::PlanProposed{compilation.approach, plan}});

  std::vector<StepOutcome> outcomes;
  bool anyDone = false;
  bool anyFailed = false;
  for (std::size_t i = 0; i < compilation.steps.size(); ++i) {
    const CompiledStep& step = compilation.steps[i];
    const auto index = static_cast<std::int64_t>(i);
    const auto failed = [&](std::string note) {
      anyFailed = true;
      outcomes.push_back(StepOutcome{step, StepOutcome::State::failed, std::nullopt, std::move(note)});
    };
    const auto tool = driver.parts.tool(step.call.tool);
    if (!tool) {
      failed(step.sentence + " is not part of this copy of Ostrin.");
      continue;
    }
    const ToolSpec spec = tool->spec();
    const RiskTier tier = plan[i].tier;
    const std::string callText = argumentsText(spec.name, step.call.arguments, spec);
    const ToolContext context = toolContext(driver);
    auto preview = previewToolStep(driver, step.call, tool, context, callText);
    if (const auto* refusal = std::get_if<PreviewRefusal>(&preview)) {
      failed(refusal->text);
      continue;
    }
    const auto& changes = std::get<std::vector<Change>>(preview);
    if (step.asks || rawValue(tier) >= rawValue(RiskTier::destructive)) {
      driver.enterPhase(Phase::gate, Lane::gate);
      const ApprovalRequest question{UUID::random(),
                                     rawValue(tier) >= rawValue(RiskTier::destructive) ? tier : RiskTier::destructive,
                                     approvalTitle(spec, changes, driver.parts.locale),
                                     changes,
                                     step.payload,
                                     step.confirm.value_or(approvalText(spec, changes, driver.parts.locale)),
                                     allUndoableKinds(changes),
                                     step.reason,
                                     index,
                                     std::nullopt,
                                     std::nullopt,
                                     {},
                                     std::nullopt};
      driver.refuseUnattended(question);
      driver.registry->noteApproval(question.id, driver.control);
      driver.emit(Lane::gate, {EngineEvent::Kind::ApprovalRequested{question}});
      switch (driver.awaitReply(question.id)) {
        case RunControl::Reply::granted:
          driver.emit(Lane::gate, {EngineEvent::Kind::ApprovalResolved{question.id, true}});
          driver.checkpoint();
          break;
        case RunControl::Reply::denied:
          driver.emit(Lane::gate, {EngineEvent::Kind::ApprovalResolved{question.id, false}});
          if (!step.noSkips) throw Stop::declined("You said no, so that was not done.");
          driver.emit(Lane::gate, {EngineEvent::Kind::StepSkipped{index, "You said no to this step."}});
          outcomes.push_back(StepOutcome{step, StepOutcome::State::skipped, std::nullopt, "You said no."});
          continue;
        case RunControl::Reply::cancelled:
          throw Stop::cancelled();
      }
      driver.enterPhase(Phase::act, Lane::binder);
    }
    driver.emit(Lane::door, {EngineEvent::Kind::StepStarted{index, spec.name, step.sentence, tier}});
    const auto started = driver.now();
    try {
      ToolResult result = callTool(driver, tool, step.call, context);
      ++driver.executed;
      driver.keepUndoSteps(result.undo);
      driver.changes.insert(driver.changes.end(), result.changes.begin(), result.changes.end());
      driver.emit(Lane::door, {EngineEvent::Kind::StepFinished{index, true, result.digest, result.changes,
                                                               driver.millisecondsSince(started)}});
      anyDone = true;
      outcomes.push_back(StepOutcome{step, StepOutcome::State::done, std::move(result), std::nullopt});
    } catch (const ToolFailure& failure) {
      ++driver.executed;
      driver.emit(Lane::door, {EngineEvent::Kind::StepFinished{index, false, failure.message, {},
                                                               driver.millisecondsSince(started)}});
      if (failure.kind == ToolFailure::Kind::permission) throw Stop::failed(failure.message);
      failed(failure.message);
    }
  }
  driver.say(compiler.follow(compilation, outcomes, driver.control->stopToken()));
  if (anyDone && anyFailed) return Outcome::partial;
  if (anyFailed) return Outcome::failed;
  if (!anyDone) return Outcome::answered;
  return driver.changes.empty() ? Outcome::answered : Outcome::completed;
}

}  // namespace ostrin::engine
