// The approval of one compiled step. Between the question and the answer the
// person's files or data may change, so a yes is followed by a fresh preview
// that must show exactly what the question showed.

#include "OstrinEngine/CompiledRun/CompiledHalt.hpp"
#include "OstrinEngine/CompiledRun/CompiledSteps.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Kernel/Registry.hpp"
#include "OstrinEngine/TaskRun/ApprovalTexts.hpp"
#include "OstrinEngine/TaskRun/StepTexts.hpp"
#include "OstrinEngine/TaskRun/ToolSteps.hpp"
#include "OstrinSpec/Runs/ApprovalRequest.hpp"
#include "OstrinSpec/Tools/Tool.hpp"

namespace ostrin::engine {

StepOutcome askForCompiledStep(RunDriver& driver, const AskingStep& asking) {
  const CompiledStep& step = asking.step;
  driver.enterPhase(Phase::gate, Lane::gate);
  std::optional<std::string> reason = step.reason;
  if (!reason && asking.cautiousAsk) reason = "This request reads as one to check with you before anything changes.";
  const ApprovalRequest request{UUID::random(),
                                asking.tier,
                                step.sentence + "?",
                                asking.preview,
                                step.payload,
                                step.confirm.value_or(approvalText(asking.spec, asking.preview, driver.parts.locale)),
                                allUndoableKinds(asking.preview),
                                reason,
                                asking.index,
                                std::nullopt,
                                std::nullopt,
                                {},
                                std::nullopt};

  if (driver.origin.nobodyThere() && step.noSkips && step.waitsWhenAlone) {
    const std::string text = RunOrigin::leftUndoneText(step.sentence);
    driver.emit(Lane::gate, {EngineEvent::Kind::Decided{{"approval", "left undone: nobody at the Mac", 1.0,
                                                         DecisionRecord::Source::rule, Verdict::escalate, 0}}});
    driver.emit(Lane::door, {EngineEvent::Kind::DoorRefused{"nobody-there", text}});
    driver.emit(Lane::door, {EngineEvent::Kind::StepSkipped{asking.index, text}});
    driver.records.push_back({asking.callText, StepRecord::State::refused, "nobody was at the Mac", std::nullopt,
                              asking.spec.output, std::nullopt, false});
    driver.enterPhase(Phase::act, Lane::binder);
    return StepOutcome{step, StepOutcome::State::skipped, std::nullopt, text};
  }
  driver.refuseUnattended(request);

  driver.registry->noteApproval(request.id, driver.control);
  driver.emit(Lane::gate, {EngineEvent::Kind::ApprovalRequested{request}});
  switch (driver.awaitReply(request.id)) {
    case RunControl::Reply::granted: {
      driver.emit(Lane::gate, {EngineEvent::Kind::ApprovalResolved{request.id, true}});
      if (asking.cautiousAsk) driver.cautionAnswered = true;
      driver.checkpoint();
      driver.enterPhase(Phase::act, Lane::binder);
      auto again = previewToolStep(driver, step.call, asking.tool, toolContext(driver), asking.callText);
      const auto* changes = std::get_if<std::vector<Change>>(&again);
      if (!changes || !sameChanges(asking.preview, *changes)) {
        const std::string text = "Something changed while Ostrin waited for your answer, so this step was not done.";
        driver.emit(Lane::door, {EngineEvent::Kind::DoorRefused{"changed-since-approval", text}});
        throw haltText(driver, text);
      }
      driver.emit(Lane::door, {EngineEvent::Kind::StepStarted{asking.index, asking.spec.name, step.sentence, asking.tier}});
      return runCompiledCall(driver, step, asking.tool, step.call.tool, step.call.arguments, asking.callText,
                             asking.index, *changes);
    }
    case RunControl::Reply::denied:
      driver.emit(Lane::gate, {EngineEvent::Kind::ApprovalResolved{request.id, false}});
      if (step.noSkips) {
        driver.emit(Lane::door, {EngineEvent::Kind::StepSkipped{asking.index, "You said no to this step."}});
        driver.enterPhase(Phase::act, Lane::binder);
        return StepOutcome{step, StepOutcome::State::skipped, std::nullopt, "You said no."};
      }
      driver.saidNo = true;
      throw Stop::declined(driver.changes.empty() ? "You said no, so nothing was changed."
                                                  : "You said no, so the rest was not done.");
    case RunControl::Reply::cancelled:
      throw Stop::cancelled();
  }
  throw Stop::cancelled();
}

}  // namespace ostrin::engine
