#include "OstrinEngine/Judgement/ApprovedStep.hpp"

#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Driver/World.hpp"
#include "OstrinEngine/Judgement/Judgement.hpp"
#include "OstrinEngine/TaskRun/StepTexts.hpp"
#include "OstrinEngine/TaskRun/ToolSteps.hpp"
#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinSpec/Tools/UndoReplaying.hpp"

#include <algorithm>
#include <memory>

namespace ostrin::engine {
namespace {

using StepChange = Change::Kind;

// Whether the step has ended, so that progress the tool posts late is dropped.
struct ApprovedProgress {
  bool finished = false;
};

// The item a change acts on, when it acts on one that exists beforehand.
std::optional<std::string> actedOnPath(const Change& change) {
  switch (change.kind) {
    case StepChange::moved:
    case StepChange::copied:
    case StepChange::renamed:
      return change.from;
    case StepChange::trashed:
    case StepChange::deleted:
      return change.from ? *change.from : change.path;
    case StepChange::modified:
      return change.path;
    case StepChange::created:
    case StepChange::opened:
    case StepChange::launched:
    case StepChange::quit:
    case StepChange::setting:
    case StepChange::sent:
    case StepChange::acted:
      return std::nullopt;
  }
  return std::nullopt;
}

bool putsBack(StepChange kind) {
  switch (kind) {
    case StepChange::created:
    case StepChange::moved:
    case StepChange::renamed:
    case StepChange::copied:
    case StepChange::trashed:
    case StepChange::setting:
      return true;
    case StepChange::modified:
    case StepChange::opened:
    case StepChange::launched:
    case StepChange::quit:
    case StepChange::sent:
    case StepChange::deleted:
    case StepChange::acted:
      return false;
  }
  return false;
}

const std::string changedWhileWorking =
    "The files changed while Ostrin worked, so this step was not done: it would no longer do exactly what was shown.";

[[noreturn]] void refuseAsChanged(RunDriver& driver) {
  driver.emit(Lane::door, {EngineEvent::Kind::DoorRefused{"changed-since-approval", changedWhileWorking}});
  if (driver.changes.empty()) throw Halt(Outcome::unable, changedWhileWorking + " Nothing was changed.");
  throw Halt(Outcome::partial, "Only partly done. " + changedWhileWorking);
}

// Each item the step is about to act on must still be the one judged: a
// name now held by another file is refused, never acted on in its stead.
bool sameItemsAsJudged(const RunDriver& driver, const std::vector<Change>& planned, const JudgedItems& judged) {
  for (const auto& [path, identity] : judgedItems(driver, planned)) {
    const auto found = judged.find(path);
    if (found != judged.end() && found->second != identity) return false;
  }
  return true;
}

}  // namespace

JudgedItems judgedItems(const RunDriver& driver, const std::vector<Change>& changes) {
  JudgedItems items;
  for (const auto& change : changes) {
    if (change.item) continue;
    const auto path = actedOnPath(change);
    if (!path) continue;
    const std::string expanded = World::expandPath(*path, driver.parts.scope.home);
    if (const auto identity = platform::itemIdentity(expanded)) items.emplace(expanded, *identity);
  }
  return items;
}

ToolResult runApprovedStep(RunDriver& driver, const Compiled& step, std::int64_t index,
                           const std::optional<std::vector<Change>>& shown, const JudgedItems& judged) {
  const ToolSpec spec = step.tool->spec();
  const std::string callText = argumentsText(step.call.tool, step.call.arguments, spec);
  const Scope& scope = driver.parts.scope;
  const World& world = *driver.parts.world;
  ++driver.attempts;
  if (driver.attempts > driver.parts.limits.steps + driver.parts.limits.itemsPerStep) {
    throw Stop::limit("the limit of steps");
  }
  const auto progress = std::make_shared<ApprovedProgress>();
  const auto mailbox = driver.mailbox;
  RunDriver* target = &driver;
  // The tool reports from its own thread; each pair is shown on the run's
  // thread, and none after the step has ended.
  const ToolContext context =
      toolContext(driver, [mailbox, target, index, progress](std::int64_t done, std::int64_t total) {
        mailbox->post([target, index, progress, done, total] {
          if (progress->finished || done < 0 || total < done || total <= 0) return;
          target->progressReported = true;
          target->emit(Lane::door, {EngineEvent::Kind::StepProgress{index, done, total}});
        });
      });

  auto planning = previewToolStep(driver, step.call, step.tool, context, callText);
  if (const auto* refusal = std::get_if<PreviewRefusal>(&planning)) {
    const std::string message = refusal->text.empty() ? "the step could not run" : refusal->text;
    if (shown) {
      driver.emit(Lane::door,
                  {EngineEvent::Kind::DoorRefused{
                      "changed-since-approval",
                      "The files changed while Ostrin waited for the answer, so this step was not done: " + message}});
    }
    if (driver.changes.empty()) throw Halt(Outcome::unable, "Nothing was changed: " + message);
    throw Halt(Outcome::partial, "Only partly done. What stopped it: " + message);
  }
  const std::vector<Change> planned = std::move(std::get<std::vector<Change>>(planning));
  if (shown) {
    const bool same = step.expected ? Judgement::sameEffect(*shown, planned, scope, world) : sameChanges(*shown, planned);
    if (!same) refuseAsChanged(driver);
  }
  if (!sameItemsAsJudged(driver, planned, judged)) refuseAsChanged(driver);

  const auto folders = Judgement::watchedFolders(planned, scope, world);
  const auto listings = Judgement::folderListings(folders, world);
  driver.emit(Lane::door, {EngineEvent::Kind::StepStarted{index, spec.name,
                                                          stepSentence(step.call.arguments, spec, planned), spec.tier}});
  const auto started = driver.now();
  driver.progressReported = false;
  ToolResult result;
  try {
    result = callTool(driver, step.tool, step.call, context);
  } catch (const ToolFailure& failure) {
    driver.mailbox->runPending();
    progress->finished = true;
    ++driver.executed;
    driver.emit(Lane::door, {EngineEvent::Kind::StepFinished{index, false, failure.message, {},
                                                             driver.millisecondsSince(started)}});
    driver.records.push_back(
        {callText, StepRecord::State::failed, failure.message, std::nullopt, spec.output, std::nullopt, false});
    if (failure.kind == ToolFailure::Kind::permission) throw Stop::failed(failure.message);
    if (driver.changes.empty()) throw Halt(Outcome::failed, "Nothing was changed: " + failure.message);
    throw Halt(Outcome::partial, "Only partly done. What stopped it: " + failure.message);
  } catch (...) {
    progress->finished = true;
    throw;
  }
  driver.mailbox->runPending();
  progress->finished = true;
  ++driver.executed;

  const std::vector<Change> unshown = unshownChanges(result.changes, planned);
  const auto refusal = Judgement::reachRefusal(result.changes, scope, step.tool.get(), world);
  if (!unshown.empty() || refusal) {
    bool putBack = false;
    if (!result.undo.empty()) {
      const UndoReport report = driver.parts.undo->replay(result.undo, scope);
      putBack = report.remaining.empty();
      if (!putBack) {
        driver.keepUndoSteps(report.remaining);
        driver.changes.insert(driver.changes.end(), result.changes.begin(), result.changes.end());
      }
    } else {
      driver.changes.insert(driver.changes.end(), result.changes.begin(), result.changes.end());
    }
    const std::string text = spec.name + " did something its preview did not show (" +
                             (unshown.empty() ? refusal->second : unshown.front().summary) + ")" +
                             (putBack ? ", so it was put back." : ", and it could not be put back.");
    driver.emit(Lane::door, {EngineEvent::Kind::DoorRefused{"not-as-shown", text}});
    driver.emit(Lane::door,
                {EngineEvent::Kind::StepFinished{index, false, text, {}, driver.millisecondsSince(started)}});
    throw Halt(Outcome::partial, text);
  }

  driver.keepUndoSteps(result.undo);
  driver.changes.insert(driver.changes.end(), result.changes.begin(), result.changes.end());
  if (!result.undo.empty()) {
    for (const auto& change : result.changes) {
      if (putsBack(change.kind)) driver.restorable.insert(change.id);
    }
  }
  if (!result.records.empty()) driver.earlier.push_back({index, spec.name, spec.output, result.records});
  ++driver.successes;
  const auto n = static_cast<std::int64_t>(std::max(planned.size(), result.changes.size()));
  if (n > 1 && !driver.progressReported) driver.emit(Lane::door, {EngineEvent::Kind::StepProgress{index, n, n}});
  driver.emit(Lane::door, {EngineEvent::Kind::StepFinished{index, true, result.digest, result.changes,
                                                           driver.millisecondsSince(started)}});
  if (result.rich && !driver.holdsRich) driver.emit(Lane::door, {EngineEvent::Kind::RichResult{index, *result.rich}});
  const auto inPlace = Judgement::changesInPlaceText(result.changes, scope, world);
  if (inPlace) driver.emit(Lane::verifier, {EngineEvent::Kind::Verified{inPlace->first, inPlace->second}});
  if (const auto check = Judgement::resultCheck(listings, result.changes, scope, world)) {
    driver.emit(Lane::verifier, {EngineEvent::Kind::Verified{*check, false}});
    driver.records.push_back(
        {callText, StepRecord::State::done, result.digest, result.detail, spec.output, false, false});
    throw Halt(Outcome::partial, "Something is not as it should be: " + *check + ".");
  }
  if (!folders.empty() && !result.changes.empty()) {
    driver.emit(Lane::verifier,
                {EngineEvent::Kind::Verified{"Nothing outside the selection changed (" + std::to_string(folders.size()) +
                                                 (folders.size() == 1 ? " folder checked)" : " folders checked)"),
                                             true}});
  }
  driver.records.push_back({callText, StepRecord::State::done, result.digest, result.detail, spec.output,
                            inPlace ? std::optional(inPlace->second) : std::nullopt,
                            spec.tier == RiskTier::read && result.changes.empty()});
  if (inPlace && !inPlace->second) {
    throw Halt(Outcome::partial,
               spec.name + " reported success, but a check of the result failed: " + inPlace->first + ".");
  }
  return result;
}

}  // namespace ostrin::engine
