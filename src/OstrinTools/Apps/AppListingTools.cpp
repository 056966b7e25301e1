#include "OstrinTools/Apps/AppListingTools.hpp"

#include "OstrinTools/Catalog/Arguments.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"

#include <algorithm>

namespace ostrin::tools {
namespace {

ToolSpec runningSpec() {
  return ToolSpec("list_running_apps", "apps", "List the apps that are open right now.", "See which apps are open", {},
                  {Effect::reads}, RiskTier::read, Provenance::personal, false);
}

ToolSpec installedSpec() {
  return ToolSpec("list_installed_apps", "apps", "List the apps installed on this Mac.",
                  "See which apps are installed", {}, {Effect::reads}, RiskTier::read, Provenance::personal, false);
}

JSONValue optionalFlag(const std::optional<bool>& flag) {
  return flag ? JSONValue(*flag) : JSONValue();
}

JSONValue appObject(const MacApp& app, bool withWindows) {
  JSONValue::Object object{{"name", app.name},
                           {"bundle", app.bundleIdentifier ? JSONValue(*app.bundleIdentifier) : JSONValue()},
                           {"path", app.location}};
  if (withWindows) {
    object.emplace("front", optionalFlag(app.isFrontmost));
    object.emplace("hidden", optionalFlag(app.isHidden));
  }
  return JSONValue(std::move(object));
}

ToolResult listing(std::string digest, std::optional<std::string> detail, const std::vector<MacApp>& apps,
                   bool withWindows) {
  JSONValue::Array objects;
  for (const auto& app : apps) objects.push_back(appObject(app, withWindows));
  ToolResult result;
  result.digest = std::move(digest);
  result.detail = std::move(detail);
  const auto total = static_cast<std::int64_t>(apps.size());
  result.data = JSONValue::object({{"total", total}, {"apps", std::move(objects)}});
  result.count = total;
  return result;
}

std::string joinedLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += (out.empty() ? "" : "\n") + line;
  return out;
}

std::string countOf(std::size_t count, std::string_view one, std::string_view more) {
  return groupedDigits(static_cast<std::int64_t>(count)) + " " + std::string(count == 1 ? one : more);
}

}  // namespace

ListRunningAppsTool::ListRunningAppsTool(std::shared_ptr<MacWorkspace> workspace)
    : spec_(runningSpec()), workspace_(std::move(workspace)) {}

ListRunningAppsTool::~ListRunningAppsTool() = default;

std::vector<Change> ListRunningAppsTool::plan(const ToolCall& call, const ToolContext&, std::stop_token) {
  const Arguments checked(call, spec_);
  return {};
}

ToolResult ListRunningAppsTool::run(const ToolCall& call, const ToolContext&, std::stop_token) {
  const Arguments checked(call, spec_);
  auto apps = workspace_->runningApps();
  if (apps.empty()) return listing("No apps with a Dock icon are open.", std::nullopt, apps, true);
  std::stable_sort(apps.begin(), apps.end(), [](const MacApp& a, const MacApp& b) {
    return Arguments::foldedName(a.name) < Arguments::foldedName(b.name);
  });
  std::vector<std::string> names;
  std::vector<std::string> lines;
  const MacApp* front = nullptr;
  for (const auto& app : apps) {
    names.push_back(app.name);
    const bool isFront = app.isFrontmost.value_or(false);
    if (isFront && !front) front = &app;
    lines.push_back(app.name + (isFront ? " — in front" : app.isHidden.value_or(false) ? " — hidden" : ""));
  }
  std::string digest = countOf(apps.size(), "app is", "apps are") + " open: " + namesWithMore(names, 30) + ".";
  if (front) digest += " " + front->name + " is in front.";
  return listing(std::move(digest), joinedLines(lines), apps, true);
}

ListInstalledAppsTool::ListInstalledAppsTool(std::shared_ptr<MacWorkspace> workspace)
    : spec_(installedSpec()), workspace_(std::move(workspace)) {}

ListInstalledAppsTool::~ListInstalledAppsTool() = default;

std::vector<Change> ListInstalledAppsTool::plan(const ToolCall& call, const ToolContext&, std::stop_token) {
  const Arguments checked(call, spec_);
  return {};
}

ToolResult ListInstalledAppsTool::run(const ToolCall& call, const ToolContext&, std::stop_token) {
  const Arguments checked(call, spec_);
  const auto apps = workspace_->installedApps();
  std::vector<std::string> added;
  std::vector<std::string> system;
  for (const auto& app : apps) (app.isSystem ? system : added).push_back(app.name);
  const auto joined = [](const std::vector<std::string>& names) {
    std::string out;
    for (const auto& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
  };
  std::vector<std::string> lines;
  if (!added.empty()) lines.push_back("Added by the user: " + joined(added));
  if (!system.empty()) lines.push_back("Part of macOS: " + joined(system));
  const std::string digest = countOf(apps.size(), "app is", "apps are") + " installed: " +
                             countOf(added.size(), "app", "apps") + " added by the user and " +
                             groupedDigits(static_cast<std::int64_t>(system.size())) + " that came with macOS.";
  return listing(digest, joinedLines(lines), apps, false);
}

}  // namespace ostrin::tools
