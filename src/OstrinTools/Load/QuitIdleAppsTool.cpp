#include "OstrinTools/Load/QuitIdleAppsTool.hpp"

#include "OstrinSpec/Health/ProcessIdentity.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Catalog/Arguments.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"
#include "OstrinTools/Load/BalanceLoadTool.hpp"
#include "OstrinTools/Load/LoadPlan.hpp"
#include "OstrinTools/Load/QuitOutcome.hpp"
#include "Platform/Language/ByteCountText.hpp"

#include <algorithm>
#include <limits>

namespace ostrin::tools {
namespace {

ToolSpec quitIdleSpec() {
  return ToolSpec("quit_idle_apps", "system",
                  "Quit apps the user has not used for a while that hold a lot of memory, each the way its own Quit "
                  "command does. Asks first.",
                  "Quit apps you aren't using",
                  {ToolParameter{"apps", "The apps to quit, as this run listed them", ParameterRole::text, false, true,
                                 false, {}}},
                  {Effect::controls}, RiskTier::destructive, Provenance::personal, false,
                  {"memory", "ram", "not using", "unused", "idle", "balance", "speed up", "faster", "slow", "optimi*"});
}

Change quitIdleChange(const LoadApp& app) {
  Change change;
  change.id = UUID::random();
  change.kind = Change::Kind::quit;
  change.path = app.bundle;
  change.summary = "Quit " + app.name;
  return change;
}

// Counts beyond the largest signed 64-bit number are written as that number.
std::string memoryWords(std::uint64_t bytes) {
  constexpr auto most = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  return platform::memoryByteCount(std::min(bytes, most));
}

std::vector<std::string> closedNames(const std::vector<LoadBalanced::Closed>& apps) {
  std::vector<std::string> names;
  for (const auto& app : apps) names.push_back(app.name);
  return names;
}

}  // namespace

QuitIdleAppsTool::QuitIdleAppsTool(std::shared_ptr<ProcessControl> control)
    : spec_(quitIdleSpec()), control_(std::move(control)) {}

QuitIdleAppsTool::~QuitIdleAppsTool() = default;

std::vector<LoadApp> QuitIdleAppsTool::resolve(const ToolCall& call, std::stop_token stop) const {
  const Arguments arguments(call, spec_);
  const auto listed = arguments.texts("apps");
  const auto reading = control_->readLoad(0, stop);
  if (!reading) {
    throw ToolFailure(ToolFailure::Kind::transient, "macOS didn't say which apps are open just now, so none was quit.");
  }
  std::vector<LoadApp> taken;
  for (const auto& identity : listed) {
    const auto found = std::find_if(reading->apps.begin(), reading->apps.end(), [&](const LoadApp& app) {
      return processIdentity(app.pid, app.started) == identity;
    });
    // Closed since, or its pid now names another process.
    if (found == reading->apps.end()) continue;
    const LoadApp& app = *found;
    // The same app as if idle, unused and light: what fails then is an app
    // never quit (in front, this application, a system or core app), which
    // refuses the whole call.
    LoadApp asIdle = app;
    asIdle.unusedMinutes = LoadPlan::idleMinutes;
    asIdle.keepsAwake = false;
    asIdle.cpuPercent = 0;
    asIdle.memoryBytes = std::max(app.memoryBytes, LoadPlan::heavyMemory);
    if (!LoadPlan::mayQuit(asIdle, *reading)) {
      throw ToolFailure(ToolFailure::Kind::refused, app.name + " is not an app Ostrin quits to free memory.");
    }
    // The rules that made it an idle app are read again now: one the person
    // has used since, that keeps the machine awake, is busy or holds little
    // now is left open without a word.
    if (!LoadPlan::mayQuit(app, *reading)) continue;
    taken.push_back(app);
  }
  if (taken.empty()) {
    throw ToolFailure(ToolFailure::Kind::precondition,
                      "The apps Ostrin offered to quit are closed already, or you have used them since.");
  }
  return taken;
}

std::vector<Change> QuitIdleAppsTool::plan(const ToolCall& call, const ToolContext&, std::stop_token stop) {
  std::vector<Change> changes;
  for (const auto& app : resolve(call, stop)) changes.push_back(quitIdleChange(app));
  return changes;
}

ToolResult QuitIdleAppsTool::run(const ToolCall& call, const ToolContext&, std::stop_token stop) {
  const auto apps = resolve(call, stop);
  const auto before = control_->readLoad(0, stop);
  QuitOutcome outcome;
  if (before) {
    outcome.before = BalanceLoadTool::figuresOf(*before);
    if (before->thermal) outcome.health = HealthScore::Reading::ofLoad(*before);
  }
  ToolResult result;
  // One after another: never two apps asked at once.
  for (const auto& app : apps) {
    const LoadBalanced::Closed closed{app.name, app.bundle, app.memoryBytes, app.unusedMinutes};
    if (control_->quitApp(app, stop)) {
      outcome.quit.push_back(closed);
      result.changes.push_back(quitIdleChange(app));
    } else {
      outcome.stillOpen.push_back(closed);
    }
  }
  std::vector<std::string> sentences;
  if (!outcome.quit.empty()) sentences.push_back("Quit " + namesWithMore(closedNames(outcome.quit), 12) + ".");
  if (outcome.stillOpen.size() == 1) {
    sentences.push_back(outcome.stillOpen[0].name + " is still open: it may be asking about unsaved work.");
  } else if (outcome.stillOpen.size() > 1) {
    sentences.push_back(namesWithMore(closedNames(outcome.stillOpen), 12) +
                        " are still open: they may be asking about unsaved work.");
  }
  for (const auto& sentence : sentences) result.digest += (result.digest.empty() ? "" : " ") + sentence;
  result.records.push_back(Records{QuitOutcome::recordKind, {outcome.jsonValue()}});
  return result;
}

CompiledStep QuitIdleAppsTool::step(const std::vector<LoadApp>& apps, const LoadReading& reading) {
  std::uint64_t held = 0;
  std::vector<std::string> names;
  JSONValue::Array identities;
  std::optional<double> leastIdle;
  for (const auto& app : apps) {
    held += app.memoryBytes;
    names.push_back(app.name);
    identities.emplace_back(processIdentity(app.pid, app.started));
    if (app.unusedMinutes && (!leastIdle || *app.unusedMinutes < *leastIdle)) leastIdle = app.unusedMinutes;
  }
  std::string lead;
  if (reading.pressure != VitalsSnapshot::Pressure::normal) {
    lead = std::string("Memory is ") + (reading.pressure == VitalsSnapshot::Pressure::warning ? "tight" : "short") +
           ": " + memoryWords(reading.memoryUsed) + " of " + memoryWords(reading.memoryTotal) + " is in use. ";
  }
  CompiledStep step;
  if (apps.size() == 1) {
    step.reason = lead + "You haven't used " + apps[0].name + " in the last " +
                  idleWording(apps[0].unusedMinutes.value_or(LoadPlan::idleMinutes)) + ", and it holds " +
                  memoryWords(held) + ". It saves your work or asks about it, as when you quit it yourself.";
    step.confirm = "Quit " + apps[0].name;
  } else {
    step.reason = lead + "You haven't used these in the last " +
                  idleWording(leastIdle.value_or(LoadPlan::idleMinutes)) + ", and together they hold " +
                  memoryWords(held) + ". Each saves your work or asks about it, as when you quit it yourself.";
    step.confirm = "Quit " + std::to_string(apps.size()) + " Apps";
  }
  step.sentence = "Quit " + namesWithMore(names, 12);
  step.call = ToolCall{"quit_idle_apps", {{"apps", JSONValue(std::move(identities))}}};
  step.noSkips = true;
  step.waitsWhenAlone = true;
  return step;
}

}  // namespace ostrin::tools
