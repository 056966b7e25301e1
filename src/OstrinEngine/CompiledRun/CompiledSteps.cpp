// The checks of one compiled step, in the order that lets the cheapest and
// surest refusals come first: nothing is previewed for a step the request
// does not hold, and nothing is decided about asking before the step's
// changes are known.

#include "OstrinEngine/CompiledRun/CompiledSteps.hpp"

#include "OstrinEngine/CompiledRun/CompiledHalt.hpp"
#include "OstrinEngine/CompiledRun/ItemChecks.hpp"
#include "OstrinEngine/Driver/Route.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/TaskRun/EgressChecks.hpp"
#include "OstrinEngine/TaskRun/StepTexts.hpp"
#include "OstrinEngine/TaskRun/ToolSteps.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Tools/Tool.hpp"

#include <algorithm>

namespace ostrin::engine {
namespace {

void recordRefusedStep(RunDriver& driver, const std::string& callText, const std::string& note, const ToolSpec& spec) {
  driver.records.push_back({callText, StepRecord::State::refused, note, std::nullopt, spec.output, std::nullopt, false});
}

void decideApproval(RunDriver& driver, const std::string& answer, Verdict verdict) {
  driver.emit(Lane::gate, {EngineEvent::Kind::Decided{{"approval", answer, 1.0, DecisionRecord::Source::rule, verdict, 0}}});
}

bool onlyCreates(const std::vector<Change>& preview, const ToolSpec& spec) {
  return !preview.empty() &&
         std::all_of(preview.begin(), preview.end(), [](const Change& c) { return c.kind == Change::Kind::created; }) &&
         !spec.effects.contains(Effect::deletes) && !spec.effects.contains(Effect::sends) &&
         !spec.effects.contains(Effect::controls);
}

bool isOutwardOrAbove(RiskTier tier) { return rawValue(tier) >= rawValue(RiskTier::outward); }

}  // namespace

RiskTier effectiveTier(RiskTier toolTier, const CompiledStep& step) {
  return step.tier && rawValue(*step.tier) > rawValue(toolTier) ? *step.tier : toolTier;
}

StepOutcome runCompiledStep(RunDriver& driver, const CompiledStep& step, std::int64_t index, const Route& route) {
  const auto tool = driver.parts.tool(step.call.tool);
  if (!tool) {
    throw CompiledHalt(driver.changes.empty() ? Outcome::unable : Outcome::partial,
                       step.call.tool + " is not set up in this copy of Ostrin.");
  }
  const ToolSpec spec = tool->spec();
  const std::string callText = argumentsText(spec.name, step.call.arguments, spec);

  ++driver.attempts;
  if (driver.attempts > driver.parts.limits.steps + driver.parts.limits.itemsPerStep) {
    throw Stop::limit("the limit of steps");
  }

  const ToolContext context = toolContext(driver);
  if (const auto refusal = checkItemArguments(driver, step.call.arguments, tool, context)) {
    driver.emit(Lane::door, {EngineEvent::Kind::DoorRefused{"role", *refusal}});
    recordRefusedStep(driver, callText, *refusal, spec);
    throw haltText(driver, *refusal);
  }

  std::set<std::string> searched;
  for (const auto& page : driver.webPages) searched.insert(page.address);
  if (const auto detail = checkEgressArguments(step.call.arguments, spec, driver.typed, searched)) {
    driver.emit(Lane::door, {EngineEvent::Kind::DoorRefused{"personal-data-egress", *detail}});
    recordRefusedStep(driver, callText, *detail, spec);
    throw CompiledHalt(driver.changes.empty() ? Outcome::declined : Outcome::partial,
                       "Nothing was sent. Only words you typed, or an address a web search returned, may leave this "
                       "Mac, and this step tried to send something else.");
  }

  auto previewed = previewToolStep(driver, step.call, tool, context, callText);
  if (const auto* refusal = std::get_if<PreviewRefusal>(&previewed)) {
    throw haltText(driver, refusal->text.empty() ? "the step could not be done" : refusal->text);
  }
  std::vector<Change> preview = std::move(std::get<std::vector<Change>>(previewed));

  if (spec.effects.contains(Effect::network)) {
    try {
      askWebConsent(driver, spec, step.call, index);
    } catch (const Stop& stop) {
      const auto* declined = stop.as<Stop::Declined>();
      if (!declined) throw;
      driver.emit(Lane::door, {EngineEvent::Kind::StepSkipped{index, declined->text}});
      driver.enterPhase(Phase::act, Lane::binder);
      return StepOutcome{step, StepOutcome::State::skipped, std::nullopt, declined->text};
    }
  }

  const RiskTier tier = effectiveTier(spec.tier, step);
  if (isOutwardOrAbove(tier) && !spec.isCued(driver.typed)) {
    const std::string text = "The request does not ask Ostrin to " + lowercased(spec.title) + ", so that step was not done.";
    driver.emit(Lane::door, {EngineEvent::Kind::DoorRefused{"cue", text}});
    recordRefusedStep(driver, callText, text, spec);
    throw haltText(driver, text);
  }

  const bool cautiousAsk =
      tier != RiskTier::read && route.cautious && !driver.cautionAnswered && !onlyCreates(preview, spec);

  // The chain's approval never stands in for an outward or forbidden step,
  // nor for a destructive one it could only show as a placeholder: the person
  // never saw what that step would delete, so it asks with its own preview.
  const auto covered = driver.coveredByChain.find(index);
  const bool isCovered = covered != driver.coveredByChain.end();
  const bool coverStands =
      isCovered && !isOutwardOrAbove(tier) && (covered->second.exact || tier != RiskTier::destructive);
  if (coverStands) {
    if (covered->second.exact && !sameChanges(covered->second.shown, preview)) {
      const std::string text =
          "Something changed after you said yes, so this step was not done: it would no longer do exactly what was "
          "shown.";
      driver.emit(Lane::door, {EngineEvent::Kind::DoorRefused{"changed-since-approval", text}});
      throw haltText(driver, text);
    }
    decideApproval(driver, "asked with the chain", Verdict::act);
    driver.emit(Lane::door, {EngineEvent::Kind::StepStarted{index, spec.name, step.sentence, tier}});
    return runCompiledCall(driver, step, tool, step.call.tool, step.call.arguments, callText, index, preview);
  }

  const bool asks = isCovered || rawValue(tier) >= rawValue(RiskTier::destructive) || step.asks || cautiousAsk;
  decideApproval(driver, asks ? "ask first" : "automatic", asks ? Verdict::confirm : Verdict::act);
  if (!asks) {
    driver.emit(Lane::door, {EngineEvent::Kind::StepStarted{index, spec.name, step.sentence, tier}});
    return runCompiledCall(driver, step, tool, step.call.tool, step.call.arguments, callText, index, preview);
  }
  return askForCompiledStep(driver, {step, index, tool, spec, callText, std::move(preview), tier, cautiousAsk});
}

}  // namespace ostrin::engine
