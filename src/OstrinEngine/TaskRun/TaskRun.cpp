#include "OstrinEngine/TaskRun/TaskRun.hpp"

#include "OstrinEngine/TaskRun/FileListing.hpp"
#include "OstrinEngine/TaskRun/Listing.hpp"
#include "OstrinEngine/TaskRun/ModelInstructions.hpp"
#include "OstrinEngine/TaskRun/PlanCleanUp.hpp"
#include "OstrinEngine/Driver/Route.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/TaskRun/StepsDone.hpp"
#include "OstrinEngine/TaskRun/ToolSteps.hpp"
#include "OstrinEngine/Driver/World.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Model/ModelError.hpp"
#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinSpec/Tools/ToolWords.hpp"
#include "OstrinSpec/Network/WebConsent.hpp"

#include <algorithm>

namespace ostrin::engine {
namespace {

std::vector<ToolSpec> specsOf(const std::vector<std::shared_ptr<Tool>>& tools) {
  std::vector<ToolSpec> specs;
  for (const auto& tool : tools) specs.push_back(tool->spec());
  return specs;
}

// The running apps as the workspace tool lists them, else as the world does.
std::vector<std::string> runningApps(RunDriver& driver) {
  if (const auto tool = driver.parts.tool("list_running_apps")) {
    try {
      const ToolResult result = runTool(driver, tool, ToolCall{"list_running_apps", {}}, toolContext(driver));
      const JSONValue* apps = result.data ? result.data->member("apps") : nullptr;
      if (apps && apps->arrayValue()) {
        std::vector<std::string> names;
        for (const auto& app : *apps->arrayValue()) {
          if (const JSONValue* name = app.member("name"); name && name->stringValue()) names.push_back(*name->stringValue());
        }
        return names;
      }
    } catch (const Stop&) {
      throw;
    } catch (const std::exception&) {
      // The workspace's own list is used instead; the person is not told.
    }
  }
  return driver.parts.world->runningAppNames();
}

CleanedPlan cleanUp(RunDriver& driver, const std::vector<std::shared_ptr<Tool>>& tools,
                    std::optional<std::int64_t> calls, const Route& route,
                    const std::vector<std::shared_ptr<Tool>>& offered) {
  PlanContext context{driver.typed, driver.webPages, driver.succeeded, driver.parts.limits.planLength};
  CleanedPlan cleaned = cleanUpPlan(tools, calls, route, offered, context);
  for (const auto& note : cleaned.notes) driver.emit(Lane::checker, {EngineEvent::Kind::RepairApplied{note}});
  return cleaned;
}

bool tierAbove(RiskTier a, RiskTier b) {
  return rawValue(a) > rawValue(b);
}

}  // namespace

std::vector<std::string> planToolNames(const std::vector<std::shared_ptr<Tool>>& plan, std::size_t from,
                                       std::size_t to) {
  std::vector<std::string> names;
  for (std::size_t i = from; i < std::min(to, plan.size()); ++i) names.push_back(plan[i]->spec().name);
  return names;
}

Listing domainListing(RunDriver& driver, const std::string& domain, const std::string& request,
                      std::int64_t listingBudget) {
  if (domain == "apps") return runningAppsLine(driver.parts.world->runningAppNames());
  if (domain == "files") {
    const World::Listing entries = driver.parts.world->listFolder(driver.parts.scope, World::inventoryLimit);
    return listingText(entries.items, entries.limitReached, driver.parts.scope.home, request,
                       static_cast<std::size_t>(std::max<std::int64_t>(listingBudget, 0)));
  }
  return {};
}

Plan askForPlan(RunDriver& driver, const std::string& purpose, const std::string& request, const std::string& domain,
                const std::vector<std::shared_ptr<Tool>>& tools) {
  const std::vector<ToolSpec> specs = specsOf(tools);
  const auto build = [&](const Budget& budget) {
    const Listing listing = domainListing(driver, domain, request, budget.listing);
    const std::string done = stepsDoneText(driver.records, StepsDoneMode::plan, budget.payload, budget.ledger);
    return plannerRequest(purpose, request, domain, listing, done, specs, driver.parts.limits.planLength);
  };
  JSONValue answer;
  try {
    answer = driver.callModel(build(driver.budget), Lane::planner);
  } catch (const ModelError& error) {
    if (!error.is<ModelError::ContextExceeded>()) throw Stop::failed(modelErrorText(error));
    driver.emit(Lane::planner,
                {EngineEvent::Kind::RepairApplied{"The prompt did not fit the model. Sending less context."}});
    try {
      answer = driver.callModel(build(driver.budget.halved()), Lane::planner);
    } catch (const ModelError& again) {
      throw Stop::failed(modelErrorText(again));
    }
  }
  Plan plan;
  if (const JSONValue* steps = answer.member("steps"); steps && steps->arrayValue()) {
    for (const auto& step : *steps->arrayValue()) {
      const std::string* name = step.stringValue();
      if (!name) continue;
      const auto offered = std::find_if(specs.begin(), specs.end(), [&](const ToolSpec& spec) { return spec.name == *name; });
      if (offered != specs.end()) {
        plan.tools.push_back(tools[static_cast<std::size_t>(offered - specs.begin())]);
        continue;
      }
      const auto known = driver.parts.tool(*name);
      if (known && known->spec().tier == RiskTier::forbidden) {
        driver.emit(Lane::door, {EngineEvent::Kind::DoorRefused{
                                    "forbidden", ToolWords::capitalizedActivity(*name) + " is something Ostrin never does."}});
        throw Stop::declined("That is off limits for Ostrin, so nothing was done.");
      }
      driver.emit(Lane::planner, {EngineEvent::Kind::RepairApplied{"Left out " + ToolWords::activity(*name) +
                                                                   ": it is not part of this kind of request."}});
    }
  }
  if (const JSONValue* approach = answer.member("approach"); approach && approach->stringValue()) {
    plan.approach = std::string(trimmingSpacesAndLineBreaks(*approach->stringValue()));
  }
  if (const JSONValue* calls = answer.member("calls"); calls && calls->numberValue()) plan.calls = calls->intValue();
  return plan;
}

std::shared_ptr<Tool> fallbackSourceTool(RunDriver& driver, const Tool& tool, const Route& route,
                                         const std::vector<std::shared_ptr<Tool>>& plan) {
  if (driver.openWebAdded) return nullptr;
  const auto source = tool.spec().source;
  if (!source || *source == WebSource::openWeb) return nullptr;
  if (driver.cameBackEmptyFrom.empty() || driver.cameBackEmptyFrom.back() != *source) return nullptr;
  const auto position = std::find(route.sources.begin(), route.sources.end(), *source);
  if (position == route.sources.end()) return nullptr;
  for (auto next = position + 1; next != route.sources.end(); ++next) {
    const auto candidate = driver.parts.toolForSource(*next);
    if (!candidate) continue;
    const std::string name = candidate->spec().name;
    if (std::any_of(plan.begin(), plan.end(), [&](const auto& step) { return step->spec().name == name; })) continue;
    if (*next == WebSource::openWeb) driver.openWebAdded = true;
    return candidate;
  }
  return nullptr;
}

void announceApprovalPolicy(RunDriver& driver, const std::vector<std::shared_ptr<Tool>>& plan, bool cautious,
                            bool consentOff) {
  std::optional<RiskTier> highest;
  for (const auto& tool : plan) {
    const RiskTier tier = tool->spec().tier;
    if (!highest || tierAbove(tier, *highest)) highest = tier;
  }
  bool asks = consentOff;
  if (highest) {
    asks = asks || !tierAbove(RiskTier::destructive, *highest) || (*highest == RiskTier::reversibleWrite && cautious);
  }
  driver.emit(Lane::gate, {EngineEvent::Kind::Decided{{"approval", asks ? "ask first" : "automatic", 1.0,
                                                       DecisionRecord::Source::rule,
                                                       asks ? Verdict::confirm : Verdict::act, 0}}});
}

Outcome runPlannedTask(RunDriver& driver, const std::string& request, const Route& route, const std::string& domain,
                       const std::vector<std::shared_ptr<Tool>>& tools) {
  const EngineLimits& limits = driver.parts.limits;

  driver.enterPhase(Phase::discover, Lane::discovery);
  Listing listing;
  if (domain == "apps") {
    listing = runningAppsLine(runningApps(driver));
  } else if (domain == "files") {
    listing = domainListing(driver, domain, request, driver.budget.listing);
  }
  driver.emit(Lane::discovery, {EngineEvent::Kind::Discovered{listing.count, listing.sample}});

  driver.enterPhase(Phase::plan, Lane::planner);
  Plan first = askForPlan(driver, "plan", request, domain, tools);
  driver.emit(Lane::planner, {EngineEvent::Kind::PlanProposed{first.approach, planSteps(first.tools)}});

  driver.enterPhase(Phase::check, Lane::checker);
  std::vector<std::shared_ptr<Tool>> plan = first.tools;
  const CleanedPlan cleaned = cleanUp(driver, plan, first.calls, route, tools);
  if (const auto reason = cleaned.reason()) {
    plan = cleaned.tools;
    driver.emit(Lane::checker, {EngineEvent::Kind::PlanRevised{planSteps(plan), *reason}});
  }

  driver.enterPhase(Phase::gate, Lane::gate);
  bool consentOff = false;
  const bool goesOnline = std::any_of(plan.begin(), plan.end(), [](const auto& tool) {
    return tool->spec().effects.contains(Effect::network);
  });
  if (!driver.mayGoOnline && driver.parts.consent && goesOnline) {
    consentOff = driver.parts.consent->access() != WebAccess::allowed;
  }
  announceApprovalPolicy(driver, plan, route.cautious, consentOff);
  if (plan.empty()) return reportPlannedTask(driver, std::nullopt, request, route, domain);

  std::optional<PendingFailure> held;
  std::size_t index = 0;
  std::int64_t pageTries = 0;
  std::int64_t replans = 0;
  const auto hold = [&](const std::string& message, std::optional<ToolFailure::Kind> kind, const ToolSpec& spec) {
    held = PendingFailure{message, kind, spec.tier, spec.name};
  };
  // A new plan for the steps from the resume position; false when none is
  // left or it added nothing.
  const auto replan = [&](std::size_t resume, const std::string& reason) {
    if (replans >= limits.replans) {
      if (!held && resume < plan.size()) {
        const ToolSpec next = plan[resume]->spec();
        held = PendingFailure{reason, ToolFailure::Kind::notFound, next.tier, next.name};
      }
      return false;
    }
    driver.enterPhase(Phase::plan, Lane::planner);
    const Plan fresh = askForPlan(driver, "replan", request, domain, tools);
    driver.enterPhase(Phase::check, Lane::checker);
    std::vector<std::shared_ptr<Tool>> kept(plan.begin(), plan.begin() + static_cast<std::ptrdiff_t>(std::min(resume, plan.size())));
    const CleanedPlan again = cleanUp(driver, fresh.tools, fresh.calls, route, tools);
    kept.insert(kept.end(), again.tools.begin(), again.tools.end());
    plan = std::move(kept);
    driver.emit(Lane::planner, {EngineEvent::Kind::PlanRevised{planSteps(plan), reason}});
    if (resume >= plan.size()) return false;
    ++replans;
    index = resume;
    pageTries = 0;
    return true;
  };

  while (true) {
    driver.checkpoint();
    if (driver.attempts >= limits.steps) throw Stop::limit("the limit of " + std::to_string(limits.steps) + " steps");
    driver.enterPhase(Phase::act, Lane::binder);
    const std::shared_ptr<Tool> tool = plan[index];
    const ToolSpec spec = tool->spec();
    const StepEnd end = runPlannedStep(driver, tool, static_cast<std::int64_t>(index), request, domain,
                                       planToolNames(plan, index, plan.size()), route.cautious);

    if (const auto fallback = fallbackSourceTool(driver, *tool, route, plan)) {
      if (const auto* failed = end.as<StepEnd::Failed>()) hold(failed->message, failed->kind, spec);
      plan.insert(plan.begin() + static_cast<std::ptrdiff_t>(index + 1), fallback);
      const ToolSpec next = fallback->spec();
      const std::string nextName = next.source ? sourceName(*next.source) : next.title;
      driver.emit(Lane::planner, {EngineEvent::Kind::PlanRevised{
                                     planSteps(plan), sourceName(*spec.source) + " had nothing on this, so " + nextName +
                                                          " is asked."}});
      ++index;
      pageTries = 0;
      continue;
    }

    if (const auto* done = end.as<StepEnd::Done>()) {
      if (done->succeeded && held && !tierAbove(held->tier, spec.tier)) held.reset();
      ++index;
      pageTries = 0;
      if (index >= plan.size()) break;
      continue;
    }
    if (const auto* failed = end.as<StepEnd::Failed>()) {
      hold(failed->message, failed->kind, spec);
      if (failed->kind == ToolFailure::Kind::unavailable) break;
      if (!replan(index, failed->message)) break;
      continue;
    }
    if (const auto* after = end.as<StepEnd::ReplanAfter>()) {
      if (!replan(index + 1, after->reason)) break;
      continue;
    }
    const auto& page = *end.as<StepEnd::PageFailed>();
    hold(page.message, page.kind, spec);
    if (pageTries + 1 < limits.addressesPerStep) {
      driver.emit(Lane::door, {EngineEvent::Kind::RepairApplied{"That page could not be read. Trying another one."}});
      ++pageTries;
      continue;
    }
    if (!replan(index, page.message)) break;
  }
  return reportPlannedTask(driver, held, request, route, domain);
}

}  // namespace ostrin::engine
