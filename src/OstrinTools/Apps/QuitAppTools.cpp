#include "OstrinTools/Apps/QuitAppTools.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Apps/AppLookup.hpp"
#include "OstrinTools/Catalog/Arguments.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"

#include <unistd.h>

#include <algorithm>

namespace ostrin::tools {
namespace {

ToolSpec quitAppSpec() {
  return ToolSpec("quit_app", "apps",
                  "Quit an app that is open. The app may first ask the user about unsaved changes.", "Quit an app",
                  {ToolParameter{"app", "The name of the open app to quit, e.g. Safari", ParameterRole::app, false,
                                 false, false, {}}},
                  {Effect::controls}, RiskTier::destructive, Provenance::personal, false);
}

ToolSpec quitAppsSpec() {
  return ToolSpec("quit_apps", "apps",
                  "Quit several open apps at once, each the way its own Quit command does. Each app may first ask "
                  "the user about unsaved changes.",
                  "Quit apps",
                  {ToolParameter{"apps", "The open apps to quit, by name, e.g. Safari", ParameterRole::app, false,
                                 true, false, {}}},
                  {Effect::controls}, RiskTier::destructive, Provenance::personal, false,
                  {"all", "everything", "every"});
}

Change quitChange(const MacApp& app) {
  Change change;
  change.id = UUID::random();
  change.kind = Change::Kind::quit;
  change.path = app.location;
  change.summary = "Quit " + app.name;
  return change;
}

// The end of a not-found message: what is open, so the model can pick.
std::string openAppsTail(const std::vector<MacApp>& running) {
  if (running.empty()) return "It may not be open. No apps are open.";
  std::vector<std::string> names;
  for (const auto& app : running) names.push_back(app.name);
  std::sort(names.begin(), names.end());
  return "It may not be open. The open apps are: " + namesWithMore(names, 20) + ".";
}

bool isSystemPart(const MacApp& app) {
  return app.bundleIdentifier && systemAppIdentifiers().contains(lowercased(*app.bundleIdentifier));
}

bool isThisApp(const MacApp& app) {
  return app.processIdentifier && *app.processIdentifier == ::getpid();
}

}  // namespace

QuitAppTool::QuitAppTool(std::shared_ptr<MacWorkspace> workspace)
    : spec_(quitAppSpec()), workspace_(std::move(workspace)) {}

QuitAppTool::~QuitAppTool() = default;

MacApp QuitAppTool::resolve(const ToolCall& call) const {
  const Arguments arguments(call, spec_);
  const auto name = arguments.text("app");
  if (!name) {
    throw ToolFailure(ToolFailure::Kind::invalid, spec_.name + " needs app. " + arguments.describeParameter("app"));
  }
  const auto running = workspace_->runningApps();
  MacApp app = appNamed(*name, running, openAppsTail(running));
  if (isSystemPart(app)) {
    throw ToolFailure(ToolFailure::Kind::refused, app.name + " is part of macOS and is not quit by Ostrin. Close "
                                                             "its windows instead, or tell the user.");
  }
  if (isThisApp(app)) {
    throw ToolFailure(ToolFailure::Kind::refused, app.name + " is the app doing this work, so it does not quit "
                                                             "itself. Tell the user to quit it from its menu.");
  }
  return app;
}

std::vector<Change> QuitAppTool::plan(const ToolCall& call, const ToolContext&, std::stop_token) {
  return {quitChange(resolve(call))};
}

ToolResult QuitAppTool::run(const ToolCall& call, const ToolContext&, std::stop_token) {
  const MacApp app = resolve(call);
  if (!workspace_->quitApp(app)) {
    throw ToolFailure(ToolFailure::Kind::precondition,
                      app.name + " was asked to quit but is still open. It is probably asking the user about unsaved "
                                 "changes. Tell the user; do not try again.");
  }
  ToolResult result;
  result.digest = "Quit " + app.name + ".";
  result.changes.push_back(quitChange(app));
  return result;
}

QuitAppsTool::QuitAppsTool(std::shared_ptr<MacWorkspace> workspace)
    : spec_(quitAppsSpec()), workspace_(std::move(workspace)) {}

QuitAppsTool::~QuitAppsTool() = default;

std::vector<MacApp> QuitAppsTool::resolve(const ToolCall& call) const {
  const Arguments arguments(call, spec_);
  const auto names = arguments.texts("apps");
  const auto running = workspace_->runningApps();
  const std::string tail = openAppsTail(running);
  std::vector<MacApp> apps;
  for (const auto& name : names) {
    MacApp app = appNamed(name, running, tail);
    if (isSystemPart(app)) {
      throw ToolFailure(ToolFailure::Kind::refused, app.name + " is part of macOS and is not quit by Ostrin.");
    }
    if (isThisApp(app)) {
      throw ToolFailure(ToolFailure::Kind::refused, app.name + " is the app doing this work, so it does not quit itself.");
    }
    if (std::none_of(apps.begin(), apps.end(), [&](const MacApp& taken) { return taken.name == app.name; })) {
      apps.push_back(std::move(app));
    }
  }
  return apps;
}

std::vector<Change> QuitAppsTool::plan(const ToolCall& call, const ToolContext&, std::stop_token) {
  std::vector<Change> changes;
  for (const auto& app : resolve(call)) changes.push_back(quitChange(app));
  return changes;
}

ToolResult QuitAppsTool::run(const ToolCall& call, const ToolContext&, std::stop_token) {
  std::vector<std::string> quit;
  std::vector<std::string> stillOpen;
  ToolResult result;
  for (const auto& app : resolve(call)) {
    if (workspace_->quitApp(app)) {
      quit.push_back(app.name);
      result.changes.push_back(quitChange(app));
    } else {
      stillOpen.push_back(app.name);
    }
  }
  if (quit.empty()) {
    throw ToolFailure(ToolFailure::Kind::precondition,
                      namesWithMore(stillOpen, 8) +
                          " were asked to quit but are still open. They are probably asking the user about unsaved "
                          "changes. Tell the user; do not try again.");
  }
  result.digest = "Quit " + joinedNames(quit) + ".";
  if (!stillOpen.empty()) {
    const bool one = stillOpen.size() == 1;
    result.digest += " " + joinedNames(stillOpen) + (one ? " is" : " are") + " still open: " +
                     (one ? "it's" : "they're") + " probably asking about unsaved work.";
  }
  return result;
}

}  // namespace ostrin::tools
