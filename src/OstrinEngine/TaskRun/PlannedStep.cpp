#include "OstrinEngine/Answers/StorageAnswer.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Driver/World.hpp"
#include "OstrinEngine/Judgement/Judgement.hpp"
#include "OstrinEngine/Kernel/Registry.hpp"
#include "OstrinEngine/TaskRun/ApprovalTexts.hpp"
#include "OstrinEngine/TaskRun/ArgumentChecks.hpp"
#include "OstrinEngine/TaskRun/ArgumentFilling.hpp"
#include "OstrinEngine/TaskRun/EgressChecks.hpp"
#include "OstrinEngine/TaskRun/Grounding.hpp"
#include "OstrinEngine/TaskRun/ModelInstructions.hpp"
#include "OstrinEngine/TaskRun/StepTexts.hpp"
#include "OstrinEngine/TaskRun/TaskRun.hpp"
#include "OstrinEngine/TaskRun/ToolSteps.hpp"
#include "OstrinSpec/Language/AppNames.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Model/ModelError.hpp"
#include "OstrinSpec/Runs/FollowUp.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinSpec/Tools/UndoReplaying.hpp"

#include <algorithm>
#include <set>

namespace ostrin::engine {
namespace {

using State = StepRecord::State;
using FailureKind = ToolFailure::Kind;

const std::string ellipsisCall = "(\u2026)";

// What one step works with once its guards have passed.
struct Step {
  RunDriver& driver;
  std::shared_ptr<Tool> tool;
  ToolSpec spec;
  std::int64_t index;
  std::string request;
  std::vector<std::string> remaining;
  bool cautious;
  ToolCall call;
  std::string callText;

  void record(const std::string& callShown, State state, const std::string& note,
              std::optional<std::string> detail = std::nullopt, std::optional<bool> verified = std::nullopt,
              bool isLook = false) const {
    driver.records.push_back({callShown, state, note, std::move(detail), spec.output, verified, isLook});
  }
  void refuse(const std::string& rule, const std::string& detail) const {
    driver.emit(Lane::door, {EngineEvent::Kind::DoorRefused{rule, detail}});
  }
  void skipEvent(const std::string& reason) const {
    driver.emit(Lane::binder, {EngineEvent::Kind::StepSkipped{index, reason}});
  }
  bool leavesTheMac() const {
    return spec.effects.contains(Effect::network) ||
           std::any_of(spec.parameters.begin(), spec.parameters.end(), [](const auto& p) { return p.leavesDevice; });
  }
};

std::string keyOf(const Step& step, std::string_view path) {
  const RunDriver& driver = step.driver;
  return lowercased(driver.parts.world->canonicalPath(World::expandPath(path, driver.parts.scope.home)));
}

std::vector<std::string> textValues(const JSONValue& value) {
  std::vector<std::string> texts;
  if (const auto* list = value.arrayValue()) {
    for (const auto& element : *list) {
      if (element.stringValue()) texts.push_back(*element.stringValue());
    }
  } else if (value.stringValue()) {
    texts.push_back(*value.stringValue());
  }
  return texts;
}

// The note for a step whose work an earlier step of the run already did.
std::optional<std::string> alreadyDoneNote(const Step& step) {
  const RunDriver& driver = step.driver;
  if (step.spec.tier == RiskTier::read || driver.changes.empty()) return std::nullopt;
  std::set<std::string> placed;
  for (const auto& change : driver.changes) {
    if (placesItem(change.kind)) placed.insert(keyOf(step, change.path));
  }
  const std::string& home = driver.parts.scope.home;
  const auto shown = [&](std::string_view path) { return World::abbreviatePath(World::expandPath(path, home), home); };
  std::vector<std::string> items;
  std::vector<std::string> folders;
  for (const auto& parameter : step.spec.parameters) {
    const auto found = step.call.arguments.find(parameter.name);
    if (found == step.call.arguments.end()) continue;
    const auto values = textValues(found->second);
    if (parameter.role == ParameterRole::newPath) {
      for (const auto& value : values) {
        if (placed.contains(keyOf(step, value))) return "an earlier step of this run already created " + shown(value);
      }
    }
    if (parameter.role == ParameterRole::existingFile || parameter.role == ParameterRole::existingItem) {
      items.insert(items.end(), values.begin(), values.end());
    }
    if (parameter.role == ParameterRole::existingFolder && !parameter.isOptional) {
      folders.insert(folders.end(), values.begin(), values.end());
    }
  }
  if (folders.size() != 1 || items.empty()) return std::nullopt;
  const std::string folderKey = keyOf(step, folders.front());
  for (const auto& item : items) {
    const std::string key = keyOf(step, item);
    if (!placed.contains(key) || parentPath(key) != folderKey) return std::nullopt;
  }
  const std::string what = items.size() == 1 ? ScopePlaces::lastComponentOf(items.front()) : "these items";
  return "this run already put " + what + " in " + shown(folders.front());
}

// The names of the optional parameters the answer gave a value that the
// arguments left out, told to the person.
std::optional<std::string> leftOutNote(const JSONValue& answer, const JSONValue::Object& arguments,
                                       const ToolSpec& spec) {
  std::vector<std::string> names;
  for (const auto& parameter : spec.parameters) {
    if (!parameter.isOptional || arguments.contains(parameter.name)) continue;
    const JSONValue* given = answer.member(parameter.name);
    if (!given) continue;
    bool hasValue = false;
    switch (given->kind()) {
      case JSONValue::Kind::string:
        hasValue = !trimmingSpacesAndLineBreaks(*given->stringValue()).empty();
        break;
      case JSONValue::Kind::array:
        hasValue = !given->arrayValue()->empty();
        break;
      case JSONValue::Kind::boolean:
      case JSONValue::Kind::number:
      case JSONValue::Kind::object:
        hasValue = true;
        break;
      case JSONValue::Kind::null:
        break;
    }
    if (hasValue) names.push_back("the " + replacingAll(parameter.name, "_", " "));
  }
  if (names.empty()) return std::nullopt;
  return "Left out " + replacingAll(orList(names), " or ", " and ") + ": the request did not ask for " +
         (names.size() == 1 ? "it" : "them") + ".";
}

// The step's progress, shown as it comes from the tool's thread.
struct Progress {
  bool finished = false;
};

StepEnd verify(Step& step, const ToolResult& result, const std::vector<Change>& shown, RunDriver::Clock::time_point started);

StepEnd runStep(Step& step, const std::vector<Change>& shown, const std::shared_ptr<Progress>& progress) {
  RunDriver& driver = step.driver;
  driver.emit(Lane::door, {EngineEvent::Kind::StepStarted{step.index, step.call.tool,
                                                          stepSentence(step.call.arguments, step.spec, shown),
                                                          step.spec.tier}});
  const auto started = driver.now();
  driver.progressReported = false;
  const auto mailbox = driver.mailbox;
  RunDriver* target = &driver;
  const std::int64_t index = step.index;
  // The tool reports from its own thread; each pair is shown on the run's
  // thread, and none after the step has finished.
  ToolContext context = toolContext(driver, [mailbox, target, index, progress](std::int64_t done, std::int64_t total) {
    mailbox->post([target, index, progress, done, total] {
      if (progress->finished || done < 0 || total < done || total <= 0) return;
      target->progressReported = true;
      target->emit(Lane::door, {EngineEvent::Kind::StepProgress{index, done, total}});
    });
  });
  ToolResult result;
  try {
    result = callTool(driver, step.tool, step.call, context);
  } catch (const ToolFailure& failure) {
    driver.mailbox->runPending();
    progress->finished = true;
    ++driver.executed;
    if (step.leavesTheMac()) driver.collectEgress();
    driver.emit(Lane::door, {EngineEvent::Kind::StepFinished{step.index, false, failure.message, {},
                                                             driver.millisecondsSince(started)}});
    step.record(step.callText, State::failed, failure.message);
    driver.failedAt[step.call] = driver.successes;
    if (failure.kind == FailureKind::notFound && step.spec.source && *step.spec.source != WebSource::openWeb) {
      driver.cameBackEmptyFrom.push_back(*step.spec.source);
    }
    if (failure.kind == FailureKind::permission) throw Stop::failed(failure.message);
    if (opensGivenAddress(step.spec)) {
      for (const auto& parameter : step.spec.parameters) {
        if (!parameter.leavesDevice || parameter.role != ParameterRole::url) continue;
        const auto found = step.call.arguments.find(parameter.name);
        if (found != step.call.arguments.end() && found->second.stringValue()) {
          driver.unopened.insert(*found->second.stringValue());
        }
      }
      std::size_t untried = 0;
      for (const auto& address : webAddressesIn(driver.typed)) untried += driver.unopened.contains(address) ? 0 : 1;
      for (const auto& page : driver.webPages) untried += driver.unopened.contains(page.address) ? 0 : 1;
      if (untried > 0) return {StepEnd::PageFailed{failure.message, failure.kind}};
    }
    return {StepEnd::Failed{failure.message, failure.kind}};
  } catch (...) {
    progress->finished = true;
    throw;
  }
  driver.mailbox->runPending();
  progress->finished = true;
  return verify(step, result, shown, started);
}

StepEnd verify(Step& step, const ToolResult& result, const std::vector<Change>& shown,
               RunDriver::Clock::time_point started) {
  RunDriver& driver = step.driver;
  const Scope& scope = driver.parts.scope;
  const World& world = *driver.parts.world;
  ++driver.executed;
  const std::vector<Change> unshown = unshownChanges(result.changes, shown);
  const auto refusal = Judgement::reachRefusal(result.changes, scope, step.tool.get(), world);
  if (!unshown.empty() || refusal) {
    std::string message = step.spec.name + " did something its preview did not show (" +
                          (unshown.empty() ? refusal->second : unshown.front().summary) + ")";
    std::vector<Change> finishedChanges = result.changes;
    if (!result.undo.empty()) {
      const UndoReport report = driver.parts.undo->replay(result.undo, scope);
      if (report.remaining.empty()) {
        message += ", so it was put back. Nothing was changed.";
        finishedChanges.clear();
      } else {
        driver.keepUndoSteps(report.remaining);
        driver.changes.insert(driver.changes.end(), result.changes.begin(), result.changes.end());
        std::string failures;
        for (const auto& failure : report.failures) failures += (failures.empty() ? "" : " ") + failure;
        message += ", and it could not be put back. " + failures;
      }
    } else {
      driver.changes.insert(driver.changes.end(), result.changes.begin(), result.changes.end());
      message += ", and it could not be put back. ";
    }
    if (step.leavesTheMac()) driver.collectEgress();
    step.refuse("not-as-shown", message);
    driver.emit(Lane::door, {EngineEvent::Kind::StepFinished{step.index, false, message, finishedChanges,
                                                             driver.millisecondsSince(started)}});
    step.record(step.callText, State::failed, message);
    driver.failedAt[step.call] = driver.successes;
    return {StepEnd::Failed{message, FailureKind::precondition}};
  }

  driver.keepUndoSteps(result.undo);
  driver.changes.insert(driver.changes.end(), result.changes.begin(), result.changes.end());
  if (!result.records.empty()) {
    driver.earlier.push_back({step.index, step.spec.name, step.spec.output, result.records});
  }
  if (!result.undo.empty()) {
    for (const auto& change : result.changes) {
      if (undoBringsBack(change.kind)) driver.restorable.insert(change.id);
    }
  }
  if (step.spec.tier == RiskTier::read && step.spec.output == Provenance::personal && result.count &&
      Grounding::argumentsHeld(step.call.arguments, Grounding::wordsIn(step.request)) && result.data) {
    Grounding::argumentPaths(*result.data, driver.found);
  }
  if (step.spec.output == Provenance::web) {
    for (const auto& page : webResultsForModel(result)) {
      const bool known = std::any_of(driver.webPages.begin(), driver.webPages.end(), [&](const WebPage& seen) {
        return seen.title == page.title && seen.address == page.address;
      });
      if (!known) driver.webPages.push_back({page.title, page.address});
    }
  }
  if (step.spec.source && *step.spec.source != WebSource::openWeb && result.count == 0 && result.changes.empty()) {
    driver.cameBackEmptyFrom.push_back(*step.spec.source);
  }
  if (result.data) {
    if (const JSONValue* attribution = result.data->member("attribution"); attribution && attribution->stringValue()) {
      const std::string& text = *attribution->stringValue();
      if (std::find(driver.attributions.begin(), driver.attributions.end(), text) == driver.attributions.end()) {
        driver.attributions.push_back(text);
      }
    }
  }
  if (step.leavesTheMac()) driver.collectEgress();
  const auto n = static_cast<std::int64_t>(std::max(shown.size(), result.changes.size()));
  if (n >= 2 && !driver.progressReported) driver.emit(Lane::door, {EngineEvent::Kind::StepProgress{step.index, n, n}});
  driver.emit(Lane::door, {EngineEvent::Kind::StepFinished{step.index, true, result.digest, result.changes,
                                                           driver.millisecondsSince(started)}});
  if (result.rich && !driver.holdsRich) driver.emit(Lane::door, {EngineEvent::Kind::RichResult{step.index, *result.rich}});
  const auto check = Judgement::changesInPlaceText(result.changes, scope, world);
  if (check) driver.emit(Lane::verifier, {EngineEvent::Kind::Verified{check->first, check->second}});
  if (std::any_of(result.changes.begin(), result.changes.end(),
                  [&](const Change& change) { return !Judgement::changeInPlace(change, scope, world); })) {
    driver.hasUncheckedChanges = true;
  }
  step.record(step.callText, State::done, result.digest, result.detail,
              check ? std::optional(check->second) : std::nullopt,
              step.spec.tier == RiskTier::read && result.changes.empty());
  if (check && !check->second) {
    driver.failedAt[step.call] = driver.successes;
    return {StepEnd::Failed{step.spec.name + " reported success, but a check of the result failed: " + check->first + ".",
                            std::nullopt}};
  }
  ++driver.successes;
  driver.succeeded.insert(step.call);
  if (step.spec.tier == RiskTier::read && result.count == 0 && result.changes.empty()) {
    driver.cameBackEmpty.insert(step.call);
    if (step.remaining.size() >= 2) {
      return {StepEnd::ReplanAfter{step.spec.name + " found nothing, so the steps planned after it have nothing to act on."}};
    }
  }
  return {StepEnd::Done{true}};
}

std::string itemsText(const std::vector<std::string>& shown) {
  std::string text;
  for (std::size_t i = 0; i < std::min<std::size_t>(shown.size(), 3); ++i) text += (i > 0 ? ", " : "") + shown[i];
  if (shown.size() >= 4) text += " and " + std::to_string(shown.size() - 3) + " more";
  return text;
}

// The changes of items outside the files listed with the request, in words; none when all lie inside.
std::optional<std::string> unlistedItemsText(const RunDriver& driver, const std::vector<Change>& changes) {
  const std::vector<std::string>& listed = driver.namedFiles();
  if (listed.empty()) return std::nullopt;
  const std::string& home = driver.parts.scope.home;
  const auto canonical = [&](std::string_view path) { return driver.parts.world->canonicalPath(World::expandPath(path, home)); };
  std::set<std::string> listedPaths;
  for (const auto& path : listed) listedPaths.insert(canonical(path));
  std::set<std::string> placed;
  for (const auto& change : driver.changes) {
    if (placesItem(change.kind)) placed.insert(canonical(change.path));
  }
  std::vector<std::string> outsiders;
  for (const auto& change : changes) {
    switch (change.kind) {
      case Change::Kind::moved:
      case Change::Kind::copied:
      case Change::Kind::renamed:
      case Change::Kind::trashed:
      case Change::Kind::deleted:
      case Change::Kind::modified:
      case Change::Kind::opened:
        break;
      case Change::Kind::created:
      case Change::Kind::launched:
      case Change::Kind::quit:
      case Change::Kind::setting:
      case Change::Kind::sent:
      case Change::Kind::acted:
        continue;
    }
    const std::string item = canonical(change.from ? *change.from : change.path);
    const bool accounted = placed.contains(item) || std::any_of(listedPaths.begin(), listedPaths.end(), [&](const auto& path) {
                             return item == path || item.starts_with(path + "/");
                           });
    if (accounted) continue;
    const std::string shown = World::abbreviatePath(item, home);
    if (std::find(outsiders.begin(), outsiders.end(), shown) == outsiders.end()) outsiders.push_back(shown);
  }
  if (outsiders.empty()) return std::nullopt;
  return itemsText(outsiders);
}

std::set<std::string> placedPaths(const RunDriver& driver) {
  std::set<std::string> placed;
  for (const auto& change : driver.changes) {
    if (change.kind == Change::Kind::created || change.kind == Change::Kind::moved ||
        change.kind == Change::Kind::renamed || change.kind == Change::Kind::copied) {
      placed.insert(change.path);
    }
  }
  return placed;
}

StepEnd gate(Step& step, const std::shared_ptr<Progress>& progress) {
  RunDriver& driver = step.driver;
  const ToolContext context = toolContext(driver);
  std::vector<Change> changes;
  {
    auto preview = previewToolStep(driver, step.call, step.tool, context, step.callText);
    if (const auto* refusal = std::get_if<PreviewRefusal>(&preview)) {
      progress->finished = true;
      return {StepEnd::Failed{refusal->text, refusal->kind}};
    }
    changes = std::move(std::get<std::vector<Change>>(preview));
  }
  askWebConsent(driver, step.spec, step.call, step.index);
  std::vector<Grounding::Stray> changeStrays;
  std::vector<std::string> addressStrays;
  if (step.spec.tier != RiskTier::read) {
    changeStrays = Grounding::straysAmong(changes, Grounding::wordsIn(step.request), placedPaths(driver), driver.found,
                                          driver.parts.scope, *driver.parts.world);
    std::set<std::string> known;
    for (const auto& page : driver.webPages) known.insert(page.address);
    addressStrays = Grounding::straysIn(step.call.arguments, step.spec, driver.typed, known);
  }
  const bool opensAWindow = std::any_of(changes.begin(), changes.end(), [](const Change& c) { return c.kind == Change::Kind::opened; });
  const bool ranBefore = std::any_of(driver.records.begin(), driver.records.end(), [&](const StepRecord& record) {
    return record.state == State::done && record.call.starts_with(step.spec.name + "(");
  });
  if (opensAWindow && step.spec.effects.contains(Effect::controls) && ranBefore) {
    step.record(step.callText, State::skipped, step.call.tool + " already ran once in this run");
    step.skipEvent("One window is enough: the rest are on the card");
    progress->finished = true;
    return {StepEnd::Done{false}};
  }
  std::vector<std::string> itemStrays;
  for (const auto& stray : changeStrays) {
    if (stray.what == Grounding::Stray::What::item) itemStrays.push_back(stray.shown);
  }
  if (step.spec.takesOnlyNamedItems && !itemStrays.empty()) {
    const std::string items = itemsText(itemStrays);
    progress->finished = true;
    if (itemStrays.size() < changes.size()) {
      const std::string detail = step.call.tool + " takes only items the request names, and it does not name " + items +
                                 ". Call it with the named items alone.";
      step.refuse("not-named", detail);
      step.record(step.callText, State::refused, detail);
      driver.failedAt[step.call] = driver.successes;
      return {StepEnd::Failed{detail, FailureKind::precondition}};
    }
    step.record(step.callText, State::skipped,
                "the request does not name " + items + ", and " + step.call.tool + " takes only items the user names");
    step.skipEvent("The request does not name " + items);
    return {StepEnd::Done{false}};
  }
  if (step.spec.tier != RiskTier::read) {
    if (const auto unlisted = unlistedItemsText(driver, changes)) {
      const std::string detail = "This request is about the files listed with it, and " + step.call.tool +
                                 " would change " + *unlisted + " instead, so it was not done. Only the listed files may be changed.";
      step.refuse("not-listed", detail);
      step.record(step.callText, State::refused, detail);
      driver.failedAt[step.call] = driver.successes;
      progress->finished = true;
      return {StepEnd::Failed{detail, FailureKind::refused}};
    }
  }
  const RiskTier tier = step.spec.tier;
  const bool asks = (step.cautious && !driver.cautionAnswered && tier != RiskTier::read) ||
                    tier == RiskTier::destructive || tier == RiskTier::outward || tier == RiskTier::forbidden ||
                    !changeStrays.empty() || !addressStrays.empty();
  if (!asks) return runStep(step, changes, progress);

  driver.enterPhase(Phase::gate, Lane::gate);
  const Locale& locale = driver.parts.locale;
  const bool grave = rawValue(tier) >= rawValue(RiskTier::destructive);
  const ApprovalRequest question{UUID::random(),
                                 tier == RiskTier::outward || tier == RiskTier::forbidden ? tier : RiskTier::destructive,
                                 approvalTitle(step.spec, changes, locale),
                                 changes,
                                 outgoingText(step.call.arguments, step.spec),
                                 approvalText(step.spec, changes, locale),
                                 allUndoableKinds(changes),
                                 typedWordsCheck(changeStrays, addressStrays, changes, grave),
                                 step.index,
                                 std::nullopt,
                                 std::nullopt,
                                 outboundOf(step.call.arguments, step.spec),
                                 whoSeesAddressText(step.call.arguments, step.spec)};
  driver.refuseUnattended(question);
  driver.registry->noteApproval(question.id, driver.control);
  driver.emit(Lane::gate, {EngineEvent::Kind::ApprovalRequested{question}});
  switch (driver.awaitReply(question.id)) {
    case RunControl::Reply::granted:
      driver.emit(Lane::gate, {EngineEvent::Kind::ApprovalResolved{question.id, true}});
      driver.cautionAnswered = true;
      driver.checkpoint();
      break;
    case RunControl::Reply::denied:
      driver.emit(Lane::gate, {EngineEvent::Kind::ApprovalResolved{question.id, false}});
      step.record(step.callText, State::refused, "the user said no");
      driver.saidNo = true;
      throw Stop::declined("You said no, so that was not done.");
    case RunControl::Reply::cancelled:
      throw Stop::cancelled();
  }
  auto again = previewToolStep(driver, step.call, step.tool, context, step.callText);
  if (const auto* refusal = std::get_if<PreviewRefusal>(&again)) {
    progress->finished = true;
    return {StepEnd::Failed{refusal->text, refusal->kind}};
  }
  const auto& now = std::get<std::vector<Change>>(again);
  if (sameChanges(changes, now)) {
    driver.enterPhase(Phase::act, Lane::binder);
    return runStep(step, changes, progress);
  }
  const auto differing = unshownChanges(now, changes);
  const Change* instead = !differing.empty() ? &differing.front() : (!now.empty() ? &now.front() : nullptr);
  std::string detail =
      "The files changed while Ostrin waited for the answer, so this step was not done: it would no longer do exactly "
      "what the question showed.";
  if (instead) detail += " It would now do this instead: " + instead->summary + ".";
  step.refuse("changed-since-approval", detail);
  step.record(step.callText, State::refused, detail);
  driver.failedAt[step.call] = driver.successes;
  progress->finished = true;
  return {StepEnd::Failed{detail, FailureKind::precondition}};
}

}  // namespace

StepEnd runPlannedStep(RunDriver& driver, const std::shared_ptr<Tool>& tool, std::int64_t index,
                       const std::string& request, const std::string& domain,
                       const std::vector<std::string>& remaining, bool cautious) {
  Step step{driver, tool, tool->spec(), index, request, remaining, cautious, {}, {}};
  const ToolSpec& spec = step.spec;
  const std::string unsettled = spec.name + ellipsisCall;

  std::vector<std::string> addresses;
  std::vector<WebPage> pages;
  if (opensGivenAddress(spec)) {
    for (const auto& address : webAddressesIn(driver.typed)) {
      if (!driver.unopened.contains(address)) addresses.push_back(address);
    }
    for (const auto& page : driver.webPages) {
      if (!driver.unopened.contains(page.address)) pages.push_back(page);
    }
    if (addresses.empty() && pages.empty()) {
      step.record(spec.name, State::skipped, "there was no web address left to open");
      step.skipEvent("No web address left to open");
      return {StepEnd::Done{false}};
    }
  }

  const ToolContext context = toolContext(driver);
  OfferedValues offered;
  for (const auto& parameter : spec.parameters) {
    try {
      if (auto values = toolOptions(driver, tool, parameter, context)) offered[parameter.name] = std::move(*values);
    } catch (const ToolFailure& failure) {
      ++driver.attempts;
      step.refuse(ruleOf(failure.kind), failure.message);
      step.record(unsettled, State::refused, failure.message);
      return {StepEnd::Failed{failure.message, failure.kind}};
    }
    if (!offered.contains(parameter.name) && parameter.role == ParameterRole::table) {
      std::vector<std::string> tables;
      for (const auto& result : driver.earlier) {
        const bool holdsTable = std::any_of(result.records.begin(), result.records.end(),
                                            [](const Records& records) { return records.kind == "table"; });
        if (holdsTable && result.step) tables.push_back("step " + std::to_string(*result.step + 1));
      }
      offered[parameter.name] = std::move(tables);
    }
    const auto entry = offered.find(parameter.name);
    const std::optional<std::vector<std::string>> known =
        entry != offered.end() ? std::optional(entry->second) : std::nullopt;
    if (const auto reason = missingValueMessage(parameter, known, spec)) {
      ++driver.attempts;
      step.refuse("no-value", *reason);
      step.record(unsettled, State::refused, *reason);
      return {StepEnd::Failed{*reason, FailureKind::precondition}};
    }
  }

  JSONValue::Object arguments;
  if (spec.parameters.empty()) {
    ++driver.attempts;
  } else {
    const EngineLimits& limits = driver.parts.limits;
    const ArgumentFilling filling{std::any_of(spec.parameters.begin(), spec.parameters.end(),
                                              [](const auto& p) { return p.leavesDevice; }),
                                  driver.typed,
                                  driver.records,
                                  spec,
                                  limits,
                                  addresses,
                                  pages,
                                  offered,
                                  request,
                                  domain,
                                  remaining,
                                  [&driver, domain, request](std::int64_t budget) {
                                    return domainListing(driver, domain, request, budget);
                                  }};
    JSONValue answer;
    try {
      answer = driver.askModelFitting(Lane::binder, [&](const Budget& budget) { return argumentsRequest(budget, filling); });
    } catch (const ModelError& error) {
      if (!error.is<ModelError::Truncated>()) throw Stop::failed(modelErrorText(error));
      ++driver.attempts;
      const std::string text = spec.name +
                               " needs more than one step can carry: its arguments were cut off before they were "
                               "complete, so nothing was done. Ask for fewer items at a time.";
      step.refuse("too-long", text);
      step.record(unsettled, State::refused, text);
      return {StepEnd::Failed{text, FailureKind::precondition}};
    }
    const JSONValue* needed = answer.member("needed");
    if (needed && needed->stringValue() && *needed->stringValue() == "no, already done or no longer applies") {
      step.record(spec.name, State::skipped, "judged no longer needed");
      step.skipEvent("No longer needed");
      return {StepEnd::Done{false}};
    }
    ++driver.attempts;
    try {
      arguments = argumentsForTool(answer, spec, limits, offered);
    } catch (const ToolFailure& failure) {
      step.refuse(ruleOf(failure.kind), failure.message);
      step.record(unsettled, State::refused, failure.message);
      return {StepEnd::Failed{failure.message, failure.kind}};
    }
    if (const auto reason = checkArgumentWords(arguments, spec, driver.typed, offered)) {
      step.refuse("not-typed", *reason);
      step.record(unsettled, State::refused, *reason);
      return {StepEnd::Failed{*reason, FailureKind::refused}};
    }
    if (spec.name == "scan_storage" &&
        std::any_of(spec.parameters.begin(), spec.parameters.end(), [](const auto& p) { return p.name == "everything"; })) {
      arguments["everything"] = JSONValue(scanEverything(request));
    }
    if (const auto note = leftOutNote(answer, arguments, spec)) {
      driver.emit(Lane::door, {EngineEvent::Kind::RepairApplied{*note}});
    }
  }

  step.call = ToolCall{spec.name, arguments};
  step.callText = argumentsText(spec.name, arguments, spec);

  if (spec.tier == RiskTier::forbidden) {
    step.refuse("forbidden", spec.name + " is something Ostrin never does.");
    throw Stop::declined("That is off limits for Ostrin, so nothing was done.");
  }
  std::set<std::string> searchAddresses;
  for (const auto& page : driver.webPages) searchAddresses.insert(page.address);
  if (const auto reason = checkEgressArguments(arguments, spec, driver.typed, searchAddresses)) {
    step.refuse("personal-data-egress", *reason);
    step.record(step.callText, State::refused, *reason);
    throw Stop::declined(
        "Nothing was sent. Only words you typed, or an address a web search returned, may leave this Mac, and this "
        "step tried to send something else.");
  }
  if (spec.effects.contains(Effect::controls)) {
    const bool saysAll = RequestWords::hasWord(driver.typed, {"all", "everything", "every app", "every application",
                                                              "every program"});
    for (const auto& parameter : spec.parameters) {
      if (parameter.role != ParameterRole::app) continue;
      const auto found = arguments.find(parameter.name);
      if (found == arguments.end()) continue;
      std::vector<std::string> names;
      if (found->second.stringValue()) {
        names.push_back(*found->second.stringValue());
      } else if (found->second.arrayValue() && !saysAll) {
        names = textValues(found->second);
      }
      for (const auto& name : names) {
        if (AppNames::matches(name, driver.typed)) continue;
        const std::string detail = name + " is not an app the request names.";
        step.refuse("app-not-named", detail);
        step.record(step.callText, State::refused, detail);
        throw Stop::declined("Nothing was opened or quit: " + detail);
      }
    }
  }
  if (driver.succeeded.contains(step.call)) {
    step.refuse("repeat", step.callText + " already ran in this run.");
    if (driver.cameBackEmpty.contains(step.call) && remaining.size() >= 2) {
      step.record(step.callText, State::refused, "this exact search already ran and found nothing");
      return {StepEnd::ReplanAfter{spec.name + " was asked the same thing again. It found nothing the first time, so "
                                               "the steps after it have nothing to act on."}};
    }
    step.record(step.callText, State::skipped, "identical to an earlier step that succeeded");
    return {StepEnd::Done{false}};
  }
  if (const auto failed = driver.failedAt.find(step.call);
      failed != driver.failedAt.end() && failed->second == driver.successes) {
    step.refuse("repeat", step.callText + " failed before and nothing has changed since.");
    step.record(step.callText, State::skipped, "identical to an earlier step that failed");
    return {StepEnd::Done{false}};
  }
  if (const auto note = alreadyDoneNote(step)) {
    step.record(step.callText, State::skipped, *note);
    step.skipEvent("Already done by an earlier step");
    return {StepEnd::Done{false}};
  }
  const auto progress = std::make_shared<Progress>();
  return gate(step, progress);
}

}  // namespace ostrin::engine
