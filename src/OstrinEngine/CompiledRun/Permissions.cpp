// The two ways a permission sheet is put: straight to the system when the
// person asked this run to connect the source, or to the person first.

#include "OstrinEngine/CompiledRun/Compiling.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Kernel/Registry.hpp"
#include "OstrinSpec/Compiling/RequestCompiler.hpp"
#include "OstrinSpec/Runs/ApprovalRequest.hpp"

namespace ostrin::engine {
namespace {

void decidePermission(RunDriver& driver, const PermissionSheet& sheet, bool granted) {
  driver.emit(Lane::gate, {EngineEvent::Kind::Decided{{"permission " + sheet.id, granted ? "granted" : "not granted",
                                                       1.0, DecisionRecord::Source::rule, Verdict::act, 0}}});
}

}  // namespace

bool requestPermission(RunDriver& driver, const PermissionSheet& sheet, RequestCompiler& compiler) {
  driver.enterPhase(Phase::gate, Lane::gate);
  const auto asked = driver.now();
  const bool granted = compiler.canReach(sheet, driver.control->stopToken());
  driver.waited += driver.now() - asked;
  decidePermission(driver, sheet, granted);
  driver.checkpoint();
  driver.enterPhase(Phase::plan, Lane::planner);
  return granted;
}

bool askPermissionSheet(RunDriver& driver, const PermissionSheet& sheet, RequestCompiler& compiler) {
  driver.enterPhase(Phase::gate, Lane::gate);
  const ApprovalRequest question{UUID::random(), RiskTier::read, sheet.title, {},           std::nullopt,
                                 "Continue",     false,          std::nullopt, std::nullopt, "Don't Allow",
                                 sheet.text,     {},             std::nullopt};
  driver.refuseUnattended(question);
  driver.registry->noteApproval(question.id, driver.control);
  driver.emit(Lane::gate, {EngineEvent::Kind::ApprovalRequested{question}});
  switch (driver.awaitReply(question.id)) {
    case RunControl::Reply::granted: {
      driver.emit(Lane::gate, {EngineEvent::Kind::ApprovalResolved{question.id, true}});
      const bool granted = compiler.canReach(sheet, driver.control->stopToken());
      decidePermission(driver, sheet, granted);
      driver.checkpoint();
      driver.enterPhase(Phase::plan, Lane::planner);
      return granted;
    }
    case RunControl::Reply::denied:
      driver.emit(Lane::gate, {EngineEvent::Kind::ApprovalResolved{question.id, false}});
      if (!sheet.isOptional) driver.saidNo = true;
      driver.checkpoint();
      driver.enterPhase(Phase::plan, Lane::planner);
      return false;
    case RunControl::Reply::cancelled:
      throw Stop::cancelled();
  }
  throw Stop::cancelled();
}

}  // namespace ostrin::engine
