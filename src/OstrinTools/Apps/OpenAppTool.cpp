#include "OstrinTools/Apps/OpenAppTool.hpp"

#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Apps/AppLookup.hpp"
#include "OstrinTools/Catalog/Arguments.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"

namespace ostrin::tools {
namespace {

ToolSpec openAppSpec() {
  return ToolSpec("open_app", "apps", "Open an app, or bring it to the front if it is already open.", "Open an app",
                  {ToolParameter{"app", "The app's name, e.g. Safari", ParameterRole::app, false, false, false, {}}},
                  {Effect::controls}, RiskTier::reversibleWrite, Provenance::personal, false);
}

Change launchedChange(const MacApp& app, std::string summary) {
  Change change;
  change.id = UUID::random();
  change.kind = Change::Kind::launched;
  change.path = app.location;
  change.summary = std::move(summary);
  return change;
}

}  // namespace

OpenAppTool::OpenAppTool(std::shared_ptr<MacWorkspace> workspace)
    : spec_(openAppSpec()), workspace_(std::move(workspace)) {}

OpenAppTool::~OpenAppTool() = default;

MacApp OpenAppTool::resolve(const ToolCall& call) const {
  const Arguments arguments(call, spec_);
  const auto name = arguments.text("app");
  if (!name) {
    throw ToolFailure(ToolFailure::Kind::invalid, spec_.name + " needs app. " + arguments.describeParameter("app"));
  }
  auto candidates = workspace_->runningApps();
  for (auto& app : workspace_->installedApps()) candidates.push_back(std::move(app));
  return appNamed(*name, candidates, "Use list_installed_apps to see the names of the apps on this Mac.");
}

std::vector<Change> OpenAppTool::plan(const ToolCall& call, const ToolContext&, std::stop_token) {
  const MacApp app = resolve(call);
  return {launchedChange(app, app.processIdentifier ? "Bring " + app.name + " to the front" : "Open " + app.name)};
}

ToolResult OpenAppTool::run(const ToolCall& call, const ToolContext&, std::stop_token) {
  const MacApp app = resolve(call);
  try {
    workspace_->openApp(app.location);
  } catch (const std::exception& error) {
    throw toolFailure(error, "open " + app.name);
  }
  const std::string done = app.processIdentifier ? "Brought " + app.name + " to the front" : "Opened " + app.name;
  ToolResult result;
  result.digest = done + ".";
  result.changes.push_back(launchedChange(app, done));
  return result;
}

}  // namespace ostrin::tools
