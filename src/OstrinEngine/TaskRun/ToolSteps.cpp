#include "OstrinEngine/TaskRun/ToolSteps.hpp"

#include "OstrinEngine/TaskRun/ApprovalTexts.hpp"
#include "OstrinEngine/Judgement/Judgement.hpp"
#include "OstrinEngine/Kernel/Registry.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/TaskRun/StepTexts.hpp"
#include "OstrinSpec/Concurrency/Cancellation.hpp"
#include "OstrinSpec/Tools/OffersOptions.hpp"
#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinSpec/Tools/ToolWords.hpp"
#include "OstrinSpec/Network/WebConsent.hpp"

#include <memory>

namespace ostrin::engine {
namespace {

// The work's result once it is done, on the run's thread, with the progress
// it posted shown first. A run stopped or out of time meanwhile throws its
// stop, unless the result is kept: then what the work gives back comes first,
// its changes included, and the run's next check stops it.
template <class T>
T awaitWork(RunDriver& driver, std::function<T(std::stop_token)> work, bool keepsResult = false) {
  auto result = driver.awaitWithinTime<T>(std::move(work), keepsResult);
  driver.mailbox->runPending();
  if (result.index() == 0) return std::move(std::get<0>(result));
  try {
    std::rethrow_exception(std::get<1>(result));
  } catch (const Cancellation&) {
    driver.checkpoint();
    throw Stop::cancelled();
  } catch (const ToolFailure&) {
    throw;
  } catch (...) {
    // Work that the stop reached before it began says so in its own words;
    // the run's stop says it for the person.
    if (keepsResult) driver.checkpoint();
    throw;
  }
}

// Any failure of a tool as a ToolFailure: an error of another type is an
// invalid call with its own sentence.
ToolFailure asToolFailure(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const ToolFailure& failure) {
    return failure;
  } catch (const Stop&) {
    throw;
  } catch (const std::exception& other) {
    return ToolFailure(ToolFailure::Kind::invalid, other.what());
  }
}

void recordRefused(RunDriver& driver, const std::string& callText, const std::string& note, const ToolSpec& spec) {
  driver.records.push_back(
      {callText, StepRecord::State::refused, note, std::nullopt, spec.output, std::nullopt, false});
}

}  // namespace

std::string ruleOf(ToolFailure::Kind kind) {
  switch (kind) {
    case ToolFailure::Kind::notFound:
      return "not-found";
    case ToolFailure::Kind::precondition:
      return "precondition";
    case ToolFailure::Kind::refused:
      return "refused";
    case ToolFailure::Kind::permission:
      return "permission";
    case ToolFailure::Kind::invalid:
      return "invalid";
    case ToolFailure::Kind::transient:
      return "transient";
    case ToolFailure::Kind::unavailable:
      return "unavailable";
    case ToolFailure::Kind::declined:
      return "declined";
  }
  return "invalid";
}

ToolContext toolContext(const RunDriver& driver, ToolContext::Progress progress) {
  const Parts& parts = driver.parts;
  return ToolContext(driver.id, parts.scope, parts.web, parts.pages, parts.vitals, parts.weather, parts.places,
                     parts.facts, std::move(progress), driver.earlier);
}

std::variant<std::vector<Change>, PreviewRefusal> previewToolStep(RunDriver& driver, const ToolCall& call,
                                                                  const std::shared_ptr<Tool>& tool,
                                                                  const ToolContext& context,
                                                                  const std::string& callText) {
  const ToolSpec spec = tool->spec();
  const auto refuse = [&](const std::string& rule, const std::string& text, std::optional<ToolFailure::Kind> kind) {
    driver.emit(Lane::door, {EngineEvent::Kind::DoorRefused{rule, text}});
    recordRefused(driver, callText, text, spec);
    driver.failedAt[call] = driver.successes;
    return PreviewRefusal{text, kind};
  };
  std::vector<Change> changes;
  try {
    changes = awaitWork<std::vector<Change>>(driver, [tool, call, context](std::stop_token stop) {
      return tool->plan(call, context, std::move(stop));
    });
  } catch (const ToolFailure& failure) {
    if (failure.kind == ToolFailure::Kind::permission) {
      driver.emit(Lane::door, {EngineEvent::Kind::DoorRefused{"permission", failure.message}});
      throw Stop::failed(failure.message);
    }
    return refuse(ruleOf(failure.kind), failure.message, failure.kind);
  } catch (const Stop&) {
    throw;
  } catch (const std::exception& other) {
    return refuse("invalid", other.what(), std::nullopt);
  }
  if (const auto refusal = Judgement::reachRefusal(changes, driver.parts.scope, tool.get(), *driver.parts.world)) {
    return refuse(refusal->first, refusal->second, std::nullopt);
  }
  return changes;
}

std::optional<std::vector<std::string>> toolOptions(RunDriver& driver, const std::shared_ptr<Tool>& tool,
                                                    const ToolParameter& parameter, const ToolContext& context) {
  auto offers = std::dynamic_pointer_cast<OffersOptions>(tool);
  if (!offers) return std::nullopt;
  return awaitWork<std::optional<std::vector<std::string>>>(
      driver, [offers, parameter, context](std::stop_token stop) { return offers->options(parameter, context, stop); });
}

ToolResult runTool(RunDriver& driver, const std::shared_ptr<Tool>& tool, const ToolCall& call,
                   const ToolContext& context) {
  // A tool that may change something is told of a stop but never left
  // behind: whatever it did must reach the receipt and the journal, or it
  // could not be put back.
  const bool changes = tool->spec().tier != RiskTier::read;
  return awaitWork<ToolResult>(
      driver, [tool, call, context](std::stop_token stop) { return tool->run(call, context, std::move(stop)); },
      changes);
}

ToolResult callTool(RunDriver& driver, const std::shared_ptr<Tool>& tool, const ToolCall& call,
                    const ToolContext& context) {
  driver.refuseUnattendedStep(*tool, call.tool, call.arguments);
  ToolContext copy = context;
  copy.origin = driver.origin;
  copy.locale = driver.parts.locale;
  const auto attempt = [&]() -> ToolResult {
    try {
      return runTool(driver, tool, call, copy);
    } catch (const Stop&) {
      throw;
    } catch (...) {
      throw asToolFailure(std::current_exception());
    }
  };
  try {
    return attempt();
  } catch (const ToolFailure& failure) {
    // A read may be asked again; a tool that changes or sends anything may
    // have done part of its work before it failed, and is never run twice.
    if (failure.kind != ToolFailure::Kind::transient || tool->spec().tier != RiskTier::read) throw;
  }
  driver.emit(Lane::door, {EngineEvent::Kind::RepairApplied{ToolWords::capitalizedActivity(call.tool) +
                                                            " hit a passing error. Trying once more."}});
  return attempt();
}

void askWebConsent(RunDriver& driver, const ToolSpec& spec, const ToolCall& call, std::int64_t step) {
  if (driver.mayGoOnline || !spec.effects.contains(Effect::network) || !driver.parts.consent) return;
  const auto consent = driver.parts.consent;
  const std::string callText = argumentsText(call.tool, call.arguments, spec);
  const auto record = [&](const std::string& note) { recordRefused(driver, callText, note, spec); };
  switch (consent->access()) {
    case WebAccess::allowed:
      driver.mayGoOnline = true;
      return;
    case WebAccess::off: {
      const std::string text = "Ostrin is not using the internet: it is switched off in Settings. Nothing was sent.";
      driver.emit(Lane::door, {EngineEvent::Kind::DoorRefused{"internet-off", text}});
      record("using the internet is switched off");
      throw Stop::declined(text);
    }
    case WebAccess::ask:
      break;
  }
  driver.enterPhase(Phase::gate, Lane::gate);
  const ApprovalRequest question = webConsentRequest(spec, call.arguments, step);
  driver.refuseUnattended(question);
  driver.registry->noteApproval(question.id, driver.control);
  driver.emit(Lane::gate, {EngineEvent::Kind::ApprovalRequested{question}});
  switch (driver.awaitReply(question.id)) {
    case RunControl::Reply::granted:
      driver.emit(Lane::gate, {EngineEvent::Kind::ApprovalResolved{question.id, true}});
      consent->setAccess(WebAccess::allowed);
      driver.mayGoOnline = true;
      driver.checkpoint();
      driver.enterPhase(Phase::act, Lane::binder);
      return;
    case RunControl::Reply::denied:
      driver.emit(Lane::gate, {EngineEvent::Kind::ApprovalResolved{question.id, false}});
      consent->setAccess(WebAccess::off);
      record("the user said Ostrin may not use the internet");
      driver.saidNo = true;
      throw Stop::declined(
          "You said no, so nothing was sent. Ostrin will not use the internet until you turn it on in Settings.");
    case RunControl::Reply::cancelled:
      throw Stop::cancelled();
  }
}

bool undoBringsBack(Change::Kind kind) {
  switch (kind) {
    case Change::Kind::created:
    case Change::Kind::moved:
    case Change::Kind::renamed:
    case Change::Kind::copied:
    case Change::Kind::trashed:
    case Change::Kind::setting:
      return true;
    case Change::Kind::modified:
    case Change::Kind::opened:
    case Change::Kind::launched:
    case Change::Kind::quit:
    case Change::Kind::sent:
    case Change::Kind::deleted:
    case Change::Kind::acted:
      return false;
  }
  return false;
}

bool placesItem(Change::Kind kind) {
  switch (kind) {
    case Change::Kind::created:
    case Change::Kind::moved:
    case Change::Kind::copied:
    case Change::Kind::renamed: return true;
    case Change::Kind::trashed:
    case Change::Kind::modified:
    case Change::Kind::opened:
    case Change::Kind::launched:
    case Change::Kind::quit:
    case Change::Kind::setting:
    case Change::Kind::sent:
    case Change::Kind::deleted:
    case Change::Kind::acted: return false;
  }
  return false;
}

}  // namespace ostrin::engine
