// The tool call of a compiled step and its read-backs. What the tool reports
// is not taken on its word: changes nobody was shown are put back at once,
// file changes are looked for on disk, and items of other domains are read
// again by the tool that made them.

#include "OstrinEngine/CompiledRun/CompiledHalt.hpp"
#include "OstrinEngine/CompiledRun/CompiledSteps.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Judgement/Judgement.hpp"
#include "OstrinEngine/TaskRun/StepTexts.hpp"
#include "OstrinEngine/TaskRun/ToolSteps.hpp"
#include "OstrinSpec/Tools/ChecksItsOwnChanges.hpp"
#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinSpec/Tools/UndoReplaying.hpp"

#include <algorithm>

namespace ostrin::engine {
namespace {

// Set once the step's finish is near, so a pair the tool posts late is not shown after it.
struct CallProgress {
  bool finished = false;
};

std::string joinedWithSpaces(const std::vector<std::string>& texts) {
  std::string joined;
  for (const auto& text : texts) joined += (joined.empty() ? "" : " ") + text;
  return joined;
}

}  // namespace

StepOutcome runCompiledCall(RunDriver& driver, const CompiledStep& step, const std::shared_ptr<Tool>& tool,
                            const std::string& toolName, const JSONValue::Object& arguments,
                            const std::string& callText, std::int64_t index, const std::vector<Change>& expected) {
  const ToolSpec spec = tool->spec();
  const auto started = driver.now();
  const auto progress = std::make_shared<CallProgress>();
  const auto mailbox = driver.mailbox;
  RunDriver* target = &driver;
  // The tool reports from its own thread; each pair is relayed on the run's
  // thread, in order, before the step's end.
  ToolContext context = toolContext(driver, [mailbox, target, index, progress](std::int64_t done, std::int64_t total) {
    mailbox->post([target, index, progress, done, total] {
      if (progress->finished || total <= 0 || done < 0 || done > total) return;
      target->progressReported = true;
      target->emit(Lane::door, {EngineEvent::Kind::StepProgress{index, done, total}});
    });
  });
  const bool goesOnline = spec.effects.contains(Effect::network);
  const ToolCall call{toolName, arguments};
  ToolResult result;
  try {
    result = callTool(driver, tool, call, context);
  } catch (const ToolFailure& failure) {
    driver.mailbox->runPending();
    progress->finished = true;
    if (goesOnline) driver.collectEgress();
    ++driver.executed;
    driver.emit(Lane::door, {EngineEvent::Kind::StepFinished{index, false, failure.message, {},
                                                             driver.millisecondsSince(started)}});
    driver.records.push_back(
        {callText, StepRecord::State::failed, failure.message, std::nullopt, spec.output, std::nullopt, false});
    if (failure.kind == ToolFailure::Kind::permission) throw Stop::failed(failure.message);
    if (!driver.changes.empty()) throw CompiledHalt(Outcome::partial, "Only partly done. What stopped it: " + failure.message);
    throw CompiledHalt(failure.kind == ToolFailure::Kind::declined ? Outcome::declined : Outcome::failed,
                       failure.message);
  } catch (...) {
    progress->finished = true;
    throw;
  }
  driver.mailbox->runPending();
  progress->finished = true;

  if (goesOnline) driver.collectEgress();
  ++driver.executed;
  const Scope& scope = driver.parts.scope;
  const std::vector<Change> unshown = unshownChanges(result.changes, expected);
  const auto reach = Judgement::reachRefusal(result.changes, scope, tool.get(), *driver.parts.world);
  if (!unshown.empty() || reach) {
    const std::string cause = unshown.empty() ? reach->second : unshown.front().summary;
    std::string text = spec.name + " did something its preview did not show (" + cause + ")";
    bool putBack = false;
    if (!result.undo.empty()) {
      const UndoReport report = driver.parts.undo->replay(result.undo, scope);
      putBack = report.remaining.empty();
      if (!putBack) driver.keepUndoSteps(report.remaining);
    }
    if (!putBack) driver.changes.insert(driver.changes.end(), result.changes.begin(), result.changes.end());
    text += putBack ? ", so it was put back." : ", and it could not be put back.";
    driver.emit(Lane::door, {EngineEvent::Kind::DoorRefused{"not-as-shown", text}});
    driver.emit(Lane::door, {EngineEvent::Kind::StepFinished{index, false, text, {}, driver.millisecondsSince(started)}});
    throw CompiledHalt(Outcome::partial, text);
  }

  driver.keepUndoSteps(result.undo);
  driver.changes.insert(driver.changes.end(), result.changes.begin(), result.changes.end());
  if (!result.undo.empty()) {
    for (const auto& change : result.changes) {
      if (undoBringsBack(change.kind)) driver.restorable.insert(change.id);
    }
  }
  if (!result.records.empty()) driver.earlier.push_back({index, spec.name, spec.output, result.records});
  ++driver.successes;
  driver.emit(Lane::door, {EngineEvent::Kind::StepFinished{index, true, result.digest, result.changes,
                                                           driver.millisecondsSince(started)}});
  if (result.rich && !driver.holdsRich) driver.emit(Lane::door, {EngineEvent::Kind::RichResult{index, *result.rich}});

  std::vector<std::string> failures;
  if (const auto check = Judgement::changesInPlaceText(result.changes, scope, *driver.parts.world)) {
    driver.emit(Lane::verifier, {EngineEvent::Kind::Verified{check->first, check->second}});
    if (!check->second) failures.push_back(check->first);
  }
  std::vector<Change> items;
  std::copy_if(result.changes.begin(), result.changes.end(), std::back_inserter(items),
               [](const Change& change) { return change.item.has_value(); });
  if (!items.empty()) {
    if (const auto checks = std::dynamic_pointer_cast<ChecksItsOwnChanges>(tool)) {
      const std::vector<std::string> wrong = checks->verify(items, toolContext(driver), driver.control->stopToken());
      const std::string text = !wrong.empty()       ? joinedWithSpaces(wrong)
                               : items.size() == 1 ? "The change is there when read again"
                                                   : "All " + std::to_string(items.size()) +
                                                         " changes are there when read again";
      driver.emit(Lane::verifier, {EngineEvent::Kind::Verified{text, wrong.empty()}});
      failures.insert(failures.end(), wrong.begin(), wrong.end());
    } else {
      driver.hasUncheckedChanges = true;
    }
  }
  driver.records.push_back({callText, StepRecord::State::done, result.digest, result.detail, spec.output,
                            result.changes.empty() ? std::nullopt : std::optional<bool>(failures.empty()),
                            spec.tier == RiskTier::read && result.changes.empty()});
  if (!failures.empty()) {
    throw CompiledHalt(Outcome::partial,
                       step.sentence + " was reported done, but reading it back shows otherwise: " + joinedWithSpaces(failures));
  }
  return StepOutcome{step, StepOutcome::State::done, std::move(result), std::nullopt};
}

}  // namespace ostrin::engine
