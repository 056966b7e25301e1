#include "OstrinEngine/Judgement/Approval.hpp"

#include "OstrinEngine/Driver/Route.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Judgement/Judgement.hpp"
#include "OstrinEngine/Kernel/Registry.hpp"
#include "OstrinEngine/TaskRun/ApprovalTexts.hpp"
#include "OstrinEngine/TaskRun/Grounding.hpp"
#include "OstrinSpec/Runs/ApprovalRequest.hpp"
#include "OstrinSpec/Tools/Tool.hpp"

#include <algorithm>

namespace ostrin::engine {
namespace {

using ChangeKind = Change::Kind;

bool isSourceKind(ChangeKind kind) {
  switch (kind) {
    case ChangeKind::moved:
    case ChangeKind::copied:
    case ChangeKind::trashed:
    case ChangeKind::deleted:
    case ChangeKind::renamed:
      return true;
    case ChangeKind::created:
    case ChangeKind::modified:
    case ChangeKind::opened:
    case ChangeKind::launched:
    case ChangeKind::quit:
    case ChangeKind::setting:
    case ChangeKind::sent:
    case ChangeKind::acted:
      return false;
  }
  return false;
}

// The question of a plan of several steps stands for all of them at once.
ToolSpec wholePlanSpec(RiskTier tier) {
  return ToolSpec("plan", "files", "", std::string("Make these changes"), {}, {}, tier, Provenance::personal, false);
}

}  // namespace

std::string shortPath(const RunDriver& driver, std::string_view path) {
  return Judgement::shortPath(path, driver.parts.scope, *driver.parts.world);
}

void askToMakeChanges(RunDriver& driver, const std::vector<Compiled>& steps,
                      const std::vector<std::vector<Change>>& previews, const Route& route, std::int64_t stepBase,
                      const std::set<std::string>& alsoMade, const std::optional<std::string>& note) {
  driver.enterPhase(Phase::gate, Lane::gate);
  std::vector<Change> changes;
  for (const auto& preview : previews) changes.insert(changes.end(), preview.begin(), preview.end());
  std::vector<ToolSpec> specs;
  RiskTier highest = RiskTier::read;
  for (const auto& step : steps) {
    specs.push_back(step.tool->spec());
    highest = std::max(highest, specs.back().tier);
  }
  std::set<std::string> sources;
  std::set<std::string> made = alsoMade;
  for (const auto& change : changes) {
    if (isSourceKind(change.kind)) sources.insert(change.from ? *change.from : change.path);
    if (change.kind == ChangeKind::created) made.insert(change.path);
  }
  const Scope& scope = driver.parts.scope;
  const auto unnamed = Grounding::straysAmong(changes, Grounding::wordsIn(driver.typed), made, sources, scope,
                                              *driver.parts.world);
  std::vector<std::string> strayAddresses;
  for (std::size_t i = 0; i < std::min(steps.size(), previews.size()); ++i) {
    const auto found = Grounding::straysIn(steps[i].call.arguments, specs[i], driver.typed, {});
    strayAddresses.insert(strayAddresses.end(), found.begin(), found.end());
  }
  const bool grave = highest >= RiskTier::destructive;
  const bool asks = (route.cautious ? highest > RiskTier::read : grave) || !unnamed.empty() || !strayAddresses.empty();
  driver.emit(Lane::gate, {EngineEvent::Kind::Decided{{"approval", asks ? "ask first" : "automatic", 1.0,
                                                       DecisionRecord::Source::rule,
                                                       asks ? Verdict::confirm : Verdict::act, 0}}});
  if (!asks) return;

  std::int64_t firstChanging = 0;
  const auto changing =
      std::find_if(specs.begin(), specs.end(), [](const ToolSpec& spec) { return spec.tier != RiskTier::read; });
  if (changing != specs.end()) firstChanging = changing - specs.begin();
  const ToolSpec shownSpec = steps.size() == 1 ? specs.front() : wholePlanSpec(highest);
  std::vector<Change> shownChanges = changes;
  if (steps.size() != 1) {
    std::erase_if(shownChanges, [](const Change& change) { return change.kind == ChangeKind::created; });
  }
  const Locale& locale = driver.parts.locale;
  std::string reason;
  for (const auto& part : {typedWordsCheck(unnamed, strayAddresses, changes, grave), note, driver.inheritedLeftOut}) {
    if (part && !part->empty()) reason += (reason.empty() ? "" : " ") + *part;
  }
  const ApprovalRequest approval{UUID::random(),
                                 std::max(highest, RiskTier::destructive),
                                 approvalTitle(shownSpec, changes, locale),
                                 changes,
                                 std::nullopt,
                                 approvalText(shownSpec, shownChanges, locale),
                                 allUndoableKinds(changes),
                                 reason.empty() ? std::nullopt : std::optional(reason),
                                 firstChanging + stepBase,
                                 std::nullopt,
                                 std::nullopt,
                                 {},
                                 std::nullopt};
  driver.refuseUnattended(approval);
  driver.registry->noteApproval(approval.id, driver.control);
  driver.emit(Lane::gate, {EngineEvent::Kind::ApprovalRequested{approval}});
  switch (driver.awaitReply(approval.id)) {
    case RunControl::Reply::granted:
      driver.emit(Lane::gate, {EngineEvent::Kind::ApprovalResolved{approval.id, true}});
      driver.cautionAnswered = true;
      driver.checkpoint();
      driver.enterPhase(Phase::act, Lane::binder);
      return;
    case RunControl::Reply::denied:
      driver.emit(Lane::gate, {EngineEvent::Kind::ApprovalResolved{approval.id, false}});
      driver.saidNo = true;
      throw Stop::declined("You said no, so nothing was changed.");
    case RunControl::Reply::cancelled:
      throw Stop::cancelled();
  }
}

void askToMakeChanges(RunDriver& driver, const std::vector<Compiled>& steps, const std::vector<Change>& changes,
                      const Route& route, std::int64_t stepBase, const std::set<std::string>& alsoMade,
                      const std::optional<std::string>& note) {
  // Every step keeps a place, so that each step's text is still looked at.
  std::vector<std::vector<Change>> previews(std::max<std::size_t>(steps.size(), 1));
  previews.front() = changes;
  askToMakeChanges(driver, steps, previews, route, stepBase, alsoMade, note);
}

}  // namespace ostrin::engine
