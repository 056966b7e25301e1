#include "OstrinTools/Apps/OpenFileWithAppTool.hpp"

#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Apps/AppLookup.hpp"
#include "OstrinTools/Catalog/Arguments.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"
#include "OstrinTools/Changes/FileWork.hpp"
#include "OstrinTools/Finding/FileFacts.hpp"
#include "OstrinTools/Finding/HandOver.hpp"
#include "Platform/Files/ItemFacts.hpp"

#include <sys/stat.h>

namespace ostrin::tools {
namespace {

constexpr std::string_view appTail = "Use list_installed_apps to see the names of the apps on this Mac.";

ToolSpec openFileSpec() {
  return ToolSpec(
      "open_file_with_app", "apps", "Open one file in an app.", "Open a file in an app",
      {ToolParameter{"path", "The file to open, as a path ending in its file name, e.g. Documents/notes.txt",
                     ParameterRole::existingFile, false, false, false, {}},
       ToolParameter{"app", "The name of the app to open it in, e.g. Preview. Leave out to use the file's usual app",
                     ParameterRole::app, true, false, false, {}}},
      {Effect::reads, Effect::controls}, RiskTier::reversibleWrite, Provenance::personal, false);
}

std::string fileName(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

Change openedChange(const std::string& path, std::string summary) {
  Change change;
  change.id = UUID::random();
  change.kind = Change::Kind::opened;
  change.path = path;
  change.summary = std::move(summary);
  return change;
}

bool mayBeRun(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH));
}

// Shared libraries carry their version after the ending ("libz.so.1").
bool isSharedLibrary(std::string_view name) {
  return name.ends_with(".so") || name.find(".so.") != std::string_view::npos;
}

std::optional<HandOver::Risk> riskOf(const std::string& path) {
  const std::string name = fileName(path);
  if (auto risk = HandOver::riskByName(name)) return risk;
  if (isSharedLibrary(name) || mayBeRun(path)) return HandOver::Risk::runsCode;
  if (const auto facts = FileFacts::read(path); facts && facts->type) return HandOver::riskOfType(*facts->type);
  return std::nullopt;
}

}  // namespace

OpenFileWithAppTool::OpenFileWithAppTool(std::shared_ptr<MacWorkspace> workspace, CloudFiles cloud)
    : spec_(openFileSpec()), workspace_(std::move(workspace)), cloud_(std::move(cloud)) {}

OpenFileWithAppTool::~OpenFileWithAppTool() = default;

PathDoor::Item OpenFileWithAppTool::openableItem(const PathDoor& door, std::string_view path, const CloudFiles& cloud) {
  PathDoor::Item item = door.existingItem(path, PathDoor::Want::item);
  const std::string shown = door.shownPath(item.path);
  // A link would hand over whatever it points at, which the checks below
  // never saw under its own name.
  if (item.isLink) {
    throw ToolFailure(ToolFailure::Kind::refused,
                      shown + " is a link to another item, not a document, so it was not opened. Tell the user; "
                              "reveal_in_finder shows where it is.");
  }
  if (item.isFolder) {
    const auto facts = FileFacts::read(item.path);
    if (!facts || !facts->isPackage) {
      throw ToolFailure(ToolFailure::Kind::invalid, shown + " is a folder, not a file. " + door.folderHint(item.path) +
                                                        " To show a folder, use reveal_in_finder.");
    }
  }
  cloud.refusePlaceholders(item.path, item.isFolder, item.isLink, door, "Opening");
  if (const auto risk = riskOf(item.path)) {
    switch (*risk) {
      case HandOver::Risk::runsCode:
        throw ToolFailure(ToolFailure::Kind::refused,
                          shown + " is a program or a script, not a document: opening it would run it. Ostrin does "
                                  "not start programs it finds in folders. Tell the user; reveal_in_finder shows "
                                  "where it is.");
      case HandOver::Risk::loadsWeb:
        throw ToolFailure(ToolFailure::Kind::refused,
                          shown + " is a web page or a link to one. Opening it would make an app load a web address, "
                                  "a request Ostrin caused that no network ledger shows, so it was not opened. Tell "
                                  "the user they can open it themselves; reveal_in_finder shows where it is.");
    }
  }
  return item;
}

OpenFileWithAppTool::Target OpenFileWithAppTool::target(const ToolCall& call, const ToolContext& context,
                                                        const std::stop_token& stop) const {
  const Arguments arguments(call, spec_);
  const PathDoor door(context.scope);
  const auto path = arguments.text("path");
  if (!path) {
    throw ToolFailure(ToolFailure::Kind::invalid, spec_.name + " needs path. " + arguments.describeParameter("path"));
  }
  PathDoor::Item item = offload(stop, [&] { return openableItem(door, *path, cloud_); });
  std::string shown = door.shownPath(item.path);
  const auto appText = arguments.text("app");
  auto installed = workspace_->installedApps();
  if (appText) {
    auto candidates = workspace_->runningApps();
    candidates.insert(candidates.end(), installed.begin(), installed.end());
    MacApp app = appNamed(*appText, candidates, appTail);
    return Target{std::move(item), std::move(shown), app.location, app.name};
  }
  const auto location = workspace_->defaultAppForFile(item.path);
  const std::string name = fileName(item.path);
  if (!location) {
    const std::string_view extension = platform::filenameExtension(name);
    const std::string what = extension.empty() ? name : "." + std::string(extension) + " files";
    throw ToolFailure(ToolFailure::Kind::precondition, "No app on this Mac opens " + what + " yet, so " + name +
                                                           " wasn't opened. Say which app to open it with, like "
                                                           "\u201Copen " + name + " in TextEdit\u201D.");
  }
  std::string appName = fileName(*location);
  if (const auto dot = appName.rfind('.'); dot != std::string::npos && dot > 0) appName.resize(dot);
  for (const auto& app : installed) {
    if (app.location == *location) appName = app.name;
  }
  return Target{std::move(item), std::move(shown), *location, std::move(appName)};
}

std::vector<Change> OpenFileWithAppTool::plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) {
  const Target found = target(call, context, stop);
  return {openedChange(found.item.path, "Open " + found.shownPath + " in " + found.appName)};
}

ToolResult OpenFileWithAppTool::run(const ToolCall& call, const ToolContext& context, std::stop_token stop) {
  const Target found = target(call, context, stop);
  // The item may have been swapped while the app was looked up.
  const PathDoor door(context.scope);
  const PathDoor::Item item = offload(stop, [&] { return openableItem(door, found.item.path, cloud_); });
  try {
    workspace_->openFile(item.path, found.appLocation);
  } catch (const std::exception& error) {
    throw toolFailure(error, "open " + fileName(item.path) + " in " + found.appName);
  }
  ToolResult result;
  result.digest = "Opened " + found.shownPath + " in " + found.appName + ".";
  result.changes.push_back(openedChange(item.path, "Opened " + found.shownPath + " in " + found.appName));
  return result;
}

}  // namespace ostrin::tools
