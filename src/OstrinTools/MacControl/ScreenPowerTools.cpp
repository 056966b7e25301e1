#include "OstrinTools/MacControl/ScreenPowerTools.hpp"

#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Catalog/Arguments.hpp"
#include "Platform/System/ContinuousClock.hpp"

namespace ostrin::tools {
namespace {

ToolSpec actSpec(bool power) {
  std::vector<std::string> options;
  for (const auto act : allCases<MacAct>()) {
    if (isPower(act) == power) options.emplace_back(toString(act));
  }
  ToolParameter act{"act", "What to do", ParameterRole::text, false, false, false, options};
  if (power) {
    return ToolSpec("power_mac", "system", "Put this Mac to sleep, restart it, shut it down, or log out.",
                    "Sleep, restart or shut down", {act}, {Effect::controls}, RiskTier::destructive,
                    Provenance::personal, false);
  }
  return ToolSpec("screen_act", "system", "Put the displays to sleep, lock the screen, or start the screen saver.",
                  "Lock or sleep the screen", {act}, {Effect::controls}, RiskTier::reversibleWrite,
                  Provenance::personal, false);
}

MacAct actOf(const ToolCall& call, const ToolSpec& spec, bool power) {
  const Arguments arguments(call, spec);
  const auto text = arguments.text("act");
  if (!text) throw ToolFailure(ToolFailure::Kind::invalid, spec.name + " needs act. " + arguments.describeParameter("act"));
  const auto act = fromString<MacAct>(*text);
  if (!act || isPower(*act) != power) {
    throw ToolFailure(ToolFailure::Kind::invalid, *text + " is not something this tool does.");
  }
  return *act;
}

Change actChange(MacAct act, std::string summary) {
  Change change;
  change.id = UUID::random();
  change.kind = Change::Kind::acted;
  change.path = std::string(isPower(act) ? "system:power:" : "system:act:") + std::string(toString(act));
  change.summary = std::move(summary);
  if (!isPower(act)) change.item = ItemReference{"system", "act", std::string(toString(act))};
  return change;
}

std::string lowerFirstOfTitle(MacAct act) {
  std::string doing = title(act);
  doing[0] = static_cast<char>(doing[0] - 'A' + 'a');
  return doing;
}

void performAct(MacControl& control, MacAct act) {
  try {
    control.perform(act);
  } catch (const MacControlFailure& failure) {
    throw failure.toolFailure(lowerFirstOfTitle(act));
  }
}

// What the reply says, and the change's summary, once the act is done.
std::pair<std::string, std::string> actDoneWords(MacAct act) {
  switch (act) {
    case MacAct::sleepDisplays:
      return {"The displays are asleep. Move the pointer or press a key to wake them.", "Put the displays to sleep"};
    case MacAct::lockScreen:
      return {"The screen is locked. Your password unlocks it.", "Locked the screen"};
    case MacAct::startScreenSaver:
      return {"The screen saver is on. Move the pointer or press a key to stop it.", "Started the screen saver"};
    case MacAct::sleep:
      return {"Your Mac is going to sleep now.", "Put this Mac to sleep"};
    case MacAct::restart:
      return {"Your Mac is restarting now. Apps with unsaved work may ask you first.", "Restarted this Mac"};
    case MacAct::shutDown:
      return {"Your Mac is shutting down now. Apps with unsaved work may ask you first.", "Shut down this Mac"};
    case MacAct::logOut:
      return {"Logging you out now. Apps with unsaved work may ask you first.", "Logged out of this Mac"};
  }
  return {};
}

ToolResult actResult(MacAct act) {
  const auto [digest, summary] = actDoneWords(act);
  ToolResult result;
  result.digest = digest;
  result.changes.push_back(actChange(act, summary));
  return result;
}

std::string stillProblem(MacAct act) {
  switch (act) {
    case MacAct::sleepDisplays:
      return "macOS still shows the displays awake.";
    case MacAct::lockScreen:
      return "macOS doesn't show the screen locked.";
    case MacAct::startScreenSaver:
    case MacAct::sleep:
    case MacAct::restart:
    case MacAct::shutDown:
    case MacAct::logOut:
      return "macOS doesn't show the screen saver running.";
  }
  return {};
}

}  // namespace

ScreenActTool::ScreenActTool(std::shared_ptr<MacControl> control, std::chrono::milliseconds pause)
    : spec_(actSpec(false)), control_(std::move(control)), pause_(pause) {}

ScreenActTool::~ScreenActTool() = default;

MacAct ScreenActTool::readAct(const ToolCall& call) const { return actOf(call, spec_, false); }

std::vector<Change> ScreenActTool::plan(const ToolCall& call, const ToolContext&, std::stop_token) {
  const MacAct act = readAct(call);
  return {actChange(act, title(act))};
}

ToolResult ScreenActTool::run(const ToolCall& call, const ToolContext&, std::stop_token) {
  const MacAct act = readAct(call);
  performAct(*control_, act);
  return actResult(act);
}

std::vector<std::string> ScreenActTool::verify(const std::vector<Change>& changes, const ToolContext&,
                                               std::stop_token stop) {
  std::vector<std::string> problems;
  for (const auto& change : changes) {
    if (!change.item) continue;
    const auto act = fromString<MacAct>(change.item->id);
    if (!act) continue;
    auto holds = control_->isInEffect(*act);
    for (int again = 0; again < 20 && holds == false; ++again) {
      platform::sleepUntil(platform::ContinuousClock::now() + pause_, stop);
      holds = control_->isInEffect(*act);
    }
    if (holds == false) problems.push_back(stillProblem(*act));
  }
  return problems;
}

PowerMacTool::PowerMacTool(std::shared_ptr<MacControl> control)
    : spec_(actSpec(true)), control_(std::move(control)) {}

PowerMacTool::~PowerMacTool() = default;

MacAct PowerMacTool::readAct(const ToolCall& call) const { return actOf(call, spec_, true); }

std::vector<Change> PowerMacTool::plan(const ToolCall& call, const ToolContext&, std::stop_token) {
  const MacAct act = readAct(call);
  return {actChange(act, title(act))};
}

ToolResult PowerMacTool::run(const ToolCall& call, const ToolContext&, std::stop_token) {
  const MacAct act = readAct(call);
  performAct(*control_, act);
  return actResult(act);
}

}  // namespace ostrin::tools
