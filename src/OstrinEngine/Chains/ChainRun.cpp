// The chain's one approval and its run. Nothing is changed before the
// person has seen every step's changes; a step that sends or is forbidden is
// never covered by that one yes, and neither is a destructive step the
// approval could only show as a placeholder: those ask again, each with its
// own fresh preview, when their turn comes.

#include "OstrinEngine/Chains/Chain.hpp"

#include "OstrinEngine/CompiledRun/CompiledHalt.hpp"
#include "OstrinEngine/CompiledRun/CompiledSteps.hpp"
#include "OstrinEngine/Driver/Route.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Driver/World.hpp"
#include "OstrinEngine/Judgement/ActedOn.hpp"
#include "OstrinEngine/Judgement/Approval.hpp"
#include "OstrinEngine/Judgement/ApprovedStep.hpp"
#include "OstrinEngine/Judgement/StepPreview.hpp"
#include "OstrinEngine/Kernel/Registry.hpp"
#include "OstrinEngine/TaskRun/ApprovalTexts.hpp"
#include "OstrinEngine/TaskRun/Grounding.hpp"
#include "OstrinEngine/TaskRun/StepTexts.hpp"
#include "OstrinEngine/TaskRun/ToolSteps.hpp"
#include "OstrinSpec/Compiling/RequestCompiler.hpp"
#include "OstrinSpec/Runs/ApprovalRequest.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinSpec/Tools/Tool.hpp"

#include <algorithm>
#include <set>

namespace ostrin::engine {
namespace {

constexpr std::string_view placeholderPrefix = "chain:";

RiskTier higherTier(RiskTier a, const std::optional<RiskTier>& b) {
  return b && rawValue(*b) > rawValue(a) ? *b : a;
}

RiskTier chainStepTier(const ChainStep& step) {
  const RiskTier tier = step.tool->spec().tier;
  return step.compiled ? higherTier(tier, step.compiled->tier) : tier;
}

const ToolCall& callOf(const ChainStep& step) { return step.file ? step.file->call : step.compiled->call; }

std::string joinedTitles(const std::vector<Link>& links) {
  std::string titles;
  for (const auto& link : links) titles += (titles.empty() ? "" : ", then ") + linkTitle(link);
  return titles;
}

// What the approval showed for each step, and how.
struct ShownStep {
  std::vector<Change> changes;
  // The tool's own preview.
  bool exact = false;
  // Only a placeholder for what an earlier step makes.
  bool placeholder = false;
};

Change placeholderChange(const ChainStep& step, std::size_t position) {
  const std::string summary = step.compiled ? step.compiled->sentence : step.tool->spec().title;
  return {UUID::random(), Change::Kind::created, std::string(placeholderPrefix) + std::to_string(position),
          std::nullopt, summary, std::nullopt, std::nullopt, std::nullopt};
}

// Every step previewed in order; a refusal says why nothing was changed.
std::variant<std::vector<ShownStep>, Outcome> previewChain(RunDriver& driver, const std::vector<ChainStep>& steps) {
  const World& world = *driver.parts.world;
  std::set<std::string> made;
  const auto addMade = [&](const std::string& path) {
    made.insert(path);
    made.insert(world.canonicalPath(path));
  };
  std::vector<ShownStep> shown;
  for (std::size_t position = 0; position < steps.size(); ++position) {
    const ChainStep& step = steps[position];
    const ToolCall& call = callOf(step);
    ShownStep preview;
    if (step.file && step.file->expected) {
      preview.changes = *step.file->expected;
    } else {
      const auto paths = argumentPaths(call.arguments);
      const bool dependsOnEarlier = std::any_of(paths.begin(), paths.end(), [&](const std::string& path) {
        return made.contains(path) || made.contains(world.canonicalPath(path));
      });
      if (dependsOnEarlier) {
        preview.changes = {placeholderChange(step, position)};
        preview.placeholder = true;
      } else {
        const ToolSpec spec = step.tool->spec();
        auto previewed = previewToolStep(driver, call, step.tool, toolContext(driver),
                                         argumentsText(call.tool, call.arguments, spec));
        if (const auto* refusal = std::get_if<PreviewRefusal>(&previewed)) {
          driver.say("Nothing was changed: " + (refusal->text.empty() ? "a step could not be previewed" : refusal->text));
          return Outcome::unable;
        }
        preview.changes = std::move(std::get<std::vector<Change>>(previewed));
        preview.exact = true;
      }
    }
    for (const auto& change : preview.changes) {
      if (placesItem(change.kind) && !change.path.starts_with(placeholderPrefix)) addMade(change.path);
    }
    const std::string name = step.tool->spec().name;
    const auto path = call.arguments.find("path");
    if ((name == "make_zip" || name == "write_document" || name == "write_text_file" || name == "make_folder") &&
        path != call.arguments.end() && path->second.stringValue()) {
      addMade(*path->second.stringValue());
    }
    const auto folder = call.arguments.find("to_folder");
    const auto moved = call.arguments.find("paths");
    if (folder != call.arguments.end() && folder->second.stringValue() && moved != call.arguments.end() &&
        moved->second.arrayValue()) {
      for (const auto& item : *moved->second.arrayValue()) {
        if (item.stringValue())
          addMade(*folder->second.stringValue() + "/" + ScopePlaces::lastComponentOf(*item.stringValue()));
      }
    }
    shown.push_back(std::move(preview));
  }
  return shown;
}

// Whether the chain must ask, and if so its reason and the step it names.
struct ChainQuestion {
  std::optional<std::string> reason;
  std::int64_t step = 0;
};

std::optional<ChainQuestion> chainQuestion(RunDriver& driver, const std::vector<ChainStep>& steps,
                                           const std::vector<ShownStep>& shown, std::int64_t base) {
  std::vector<Change> fileChanges;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    if (steps[k].file) fileChanges.insert(fileChanges.end(), shown[k].changes.begin(), shown[k].changes.end());
  }
  std::set<std::string> named;
  std::set<std::string> actedOn;
  for (const auto& change : fileChanges) {
    switch (change.kind) {
      case Change::Kind::created:
        named.insert(change.path);
        break;
      case Change::Kind::moved:
      case Change::Kind::copied:
      case Change::Kind::trashed:
      case Change::Kind::deleted:
      case Change::Kind::renamed:
        actedOn.insert(change.from ? *change.from : change.path);
        break;
      case Change::Kind::modified:
      case Change::Kind::opened:
      case Change::Kind::launched:
      case Change::Kind::quit:
      case Change::Kind::setting:
      case Change::Kind::sent:
      case Change::Kind::acted:
        break;
    }
  }
  const auto strays = Grounding::straysAmong(withoutChainPlaceholders(fileChanges), Grounding::wordsIn(driver.typed),
                                             named, actedOn, driver.parts.scope, *driver.parts.world);
  std::vector<std::string> reasons;
  std::optional<std::size_t> firstAsking;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    const bool asks = chainStepTier(steps[k]) == RiskTier::destructive || (steps[k].compiled && steps[k].compiled->asks);
    if (!asks) continue;
    if (!firstAsking) firstAsking = k;
    if (steps[k].compiled && steps[k].compiled->reason) reasons.push_back(*steps[k].compiled->reason);
  }
  if (!firstAsking && strays.empty()) return std::nullopt;
  if (const auto note = typedWordsCheck(strays, {}, fileChanges, true)) reasons.push_back(*note);
  std::string reason;
  for (const auto& text : reasons) reason += (reason.empty() ? "" : " ") + text;
  return ChainQuestion{reasons.empty() ? std::nullopt : std::optional(reason),
                       base + static_cast<std::int64_t>(firstAsking.value_or(0))};
}

// A file or ZIP step the chain's yes does not cover asks on its own, with
// the changes it would make now.
std::optional<std::vector<Change>> askAgainForFileStep(RunDriver& driver, const ChainStep& step, const ShownStep& shown,
                                                       std::int64_t number) {
  const RiskTier tier = step.tool->spec().tier;
  const bool uncovered = rawValue(tier) >= rawValue(RiskTier::outward) ||
                         (tier == RiskTier::destructive && shown.placeholder);
  if (!uncovered) return shown.placeholder ? std::nullopt : std::optional(shown.changes);
  std::vector<Change> fresh = previewStep(driver, *step.file);
  const Route route{driver.routedIntent.value_or("organize_files"), false, false, {}, std::nullopt};
  askToMakeChanges(driver, {*step.file}, {fresh}, route, number, {}, std::nullopt);
  driver.enterPhase(Phase::act, Lane::binder);
  return fresh;
}

// The ZIP's sentence says the zipped items stay as they were; once a later
// link of the chain moved, renamed, changed or trashed one of them, that
// would be untrue, so the sentence then leaves it out.
std::string zipLine(const chores::ZipPlan& plan, std::vector<Change>::const_iterator after,
                    std::vector<Change>::const_iterator end) {
  const auto isZipped = [&](const std::string& path) {
    return std::any_of(plan.items.begin(), plan.items.end(),
                       [&](const std::string& item) { return path == item || path.starts_with(item + "/"); });
  };
  const bool changedLater = std::any_of(after, end, [&](const Change& change) {
    return change.kind != Change::Kind::copied && (isZipped(change.path) || (change.from && isZipped(*change.from)));
  });
  if (!changedLater) return plan.said;
  std::string said = plan.said;
  for (const std::string_view stays : {", which stays as it was.", ", which stay as they were."}) {
    if (const auto at = said.find(stays); at != std::string::npos) said.replace(at, stays.size(), ".");
  }
  return said;
}

// The halt that stopped the chain, with the link of its step.
struct ChainStop {
  Outcome outcome;
  std::string text;
  std::int64_t link;
};

Outcome reportChain(RunDriver& driver, const std::vector<Link>& links,
                    const std::map<std::int64_t, std::vector<StepOutcome>>& outcomes,
                    const std::optional<ChainStop>& stop) {
  driver.coveredByChain.clear();
  driver.enterPhase(Phase::compose, Lane::composer);
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < links.size(); ++i) {
    const Link& link = links[i];
    if (stop && static_cast<std::int64_t>(i) > stop->link) {
      lines.push_back("Not done: " + linkTitle(link) + ".");
      continue;
    }
    if (const auto* files = std::get_if<Link::Files>(&link.body)) {
      const auto fileLines = checkSelectionActedOn(driver, *files->plan).first;
      lines.insert(lines.end(), fileLines.begin(), fileLines.end());
    } else if (const auto* zip = std::get_if<Link::Zip>(&link.body)) {
      const auto made = std::find_if(driver.changes.begin(), driver.changes.end(),
                                     [&](const Change& change) { return change.path == zip->plan.target; });
      if (made != driver.changes.end()) lines.push_back(zipLine(zip->plan, made + 1, driver.changes.end()));
    } else {
      const auto& compiled = std::get<Link::ByCompiler>(link.body);
      const auto found = outcomes.find(static_cast<std::int64_t>(i));
      const std::string followed = compiled.compiler->follow(
          compiled.compilation, found == outcomes.end() ? std::vector<StepOutcome>{} : found->second,
          driver.control->stopToken());
      if (!followed.empty()) lines.push_back(followed);
    }
  }
  driver.enterPhase(Phase::compose, Lane::composer);
  if (stop && std::find(lines.begin(), lines.end(), stop->text) == lines.end()) lines.push_back(stop->text);
  std::string reply;
  for (const auto& line : lines) {
    if (!line.empty()) reply += (reply.empty() ? "" : "\n\n") + line;
  }
  driver.say(reply);
  if (!stop) return driver.changes.empty() ? Outcome::answered : Outcome::completed;
  return driver.changes.empty() ? stop->outcome : Outcome::partial;
}

}  // namespace

Outcome runChain(RunDriver& driver, const std::vector<Link>& links) {
  std::vector<ChainStep> steps;
  for (std::size_t i = 0; i < links.size(); ++i) {
    for (auto step : chainSteps(driver, links[i])) {
      step.link = static_cast<std::int64_t>(i);
      steps.push_back(std::move(step));
    }
  }
  std::int64_t base = 0;
  if (!links.empty()) {
    if (const auto* files = std::get_if<Link::Files>(&links.front().body)) base = files->plan->firstIndex;
  }

  driver.enterPhase(Phase::plan, Lane::planner);
  std::vector<PlanStep> plan;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    plan.push_back(chainPlanStep(steps[k], base, static_cast<std::int64_t>(k)));
  }
  driver.emit(Lane::planner, {EngineEvent::Kind::PlanProposed{joinedTitles(links), plan}});
  driver.enterPhase(Phase::check, Lane::checker);

  auto previewed = previewChain(driver, steps);
  if (const auto* refused = std::get_if<Outcome>(&previewed)) return *refused;
  const std::vector<ShownStep>& shown = std::get<std::vector<ShownStep>>(previewed);

  if (const auto question = chainQuestion(driver, steps, shown, base)) {
    driver.enterPhase(Phase::gate, Lane::gate);
    std::vector<Change> changes;
    for (const auto& step : shown) changes.insert(changes.end(), step.changes.begin(), step.changes.end());
    const std::string count = std::to_string(steps.size());
    const ApprovalRequest request{UUID::random(),
                                  RiskTier::destructive,
                                  "Do these " + count + " steps? " + joinedTitles(links) + ".",
                                  changes,
                                  std::nullopt,
                                  "Do All " + count,
                                  allUndoableKinds(withoutChainPlaceholders(changes)),
                                  question->reason,
                                  question->step,
                                  std::nullopt,
                                  std::nullopt,
                                  {},
                                  std::nullopt};
    driver.refuseUnattended(request);
    driver.registry->noteApproval(request.id, driver.control);
    driver.emit(Lane::gate, {EngineEvent::Kind::ApprovalRequested{request}});
    switch (driver.awaitReply(request.id)) {
      case RunControl::Reply::granted:
        driver.emit(Lane::gate, {EngineEvent::Kind::ApprovalResolved{request.id, true}});
        driver.cautionAnswered = true;
        for (std::size_t k = 0; k < steps.size(); ++k) {
          if (steps[k].compiled) {
            driver.coveredByChain[base + static_cast<std::int64_t>(k)] = ChainCover{shown[k].changes, shown[k].exact};
          }
        }
        driver.checkpoint();
        break;
      case RunControl::Reply::denied:
        driver.emit(Lane::gate, {EngineEvent::Kind::ApprovalResolved{request.id, false}});
        driver.saidNo = true;
        throw Stop::declined("You said no, so nothing was changed.");
      case RunControl::Reply::cancelled:
        throw Stop::cancelled();
    }
  } else {
    driver.emit(Lane::gate, {EngineEvent::Kind::Decided{{"approval", "automatic", 1.0, DecisionRecord::Source::rule,
                                                         Verdict::act, 0}}});
  }

  driver.enterPhase(Phase::act, Lane::binder);
  std::map<std::int64_t, std::vector<StepOutcome>> outcomes;
  std::optional<ChainStop> stop;
  const Route route{driver.routedIntent.value_or("chat"), false, false, {}, std::nullopt};
  for (std::size_t k = 0; k < steps.size() && !stop; ++k) {
    const ChainStep& step = steps[k];
    const std::int64_t number = base + static_cast<std::int64_t>(k);
    if (driver.control->isCancelled()) throw Stop::cancelled();
    driver.checkpoint();
    try {
      if (step.file) {
        runApprovedStep(driver, *step.file, number, askAgainForFileStep(driver, step, shown[k], number));
      } else if (step.compiled) {
        outcomes[step.link].push_back(runCompiledStep(driver, *step.compiled, number, route));
      }
    } catch (const Halt& halt) {
      stop = ChainStop{halt.outcome, halt.text, step.link};
    } catch (const CompiledHalt& halt) {
      if (step.compiled) {
        outcomes[step.link].push_back(StepOutcome{*step.compiled, StepOutcome::State::failed, std::nullopt, halt.text});
      }
      stop = ChainStop{halt.outcome, halt.text, step.link};
    }
  }
  return reportChain(driver, links, outcomes, stop);
}

}  // namespace ostrin::engine
