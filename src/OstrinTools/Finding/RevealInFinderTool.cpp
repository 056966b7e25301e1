#include "OstrinTools/Finding/RevealInFinderTool.hpp"

#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Catalog/Arguments.hpp"
#include "OstrinTools/Changes/FileWork.hpp"

namespace ostrin::tools {
namespace {

ToolSpec revealSpec() {
  return ToolSpec("reveal_in_finder", "files", "Show one file or folder in a Finder window.", "Show in Finder",
                  {ToolParameter{"path", "The item to show, as a path ending in its name, e.g. Documents/notes.txt",
                                 ParameterRole::existingItem, false, false, false, {}}},
                  {Effect::reads, Effect::controls}, RiskTier::read, Provenance::personal, false);
}

Change shownChange(const std::string& path, std::string summary) {
  Change change;
  change.id = UUID::random();
  change.kind = Change::Kind::opened;
  change.path = path;
  change.summary = std::move(summary);
  return change;
}

}  // namespace

RevealInFinderTool::RevealInFinderTool(std::shared_ptr<MacWorkspace> workspace)
    : spec_(revealSpec()), workspace_(std::move(workspace)) {}

RevealInFinderTool::~RevealInFinderTool() = default;

std::pair<PathDoor, PathDoor::Item> RevealInFinderTool::resolve(const ToolCall& call,
                                                                const ToolContext& context) const {
  PathDoor door(context.scope);
  const Arguments arguments(call, spec_);
  const auto text = arguments.text("path");
  if (!text) {
    throw ToolFailure(ToolFailure::Kind::invalid,
                      spec_.name + " needs path. " + arguments.describeParameter("path"));
  }
  PathDoor::Item item = door.existingItem(*text, PathDoor::Want::item);
  return {std::move(door), std::move(item)};
}

std::vector<Change> RevealInFinderTool::plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) {
  const auto [door, item] = offload(stop, [&] { return resolve(call, context); });
  return {shownChange(item.path, "Show " + door.shownPath(item.path) + " in Finder")};
}

ToolResult RevealInFinderTool::run(const ToolCall& call, const ToolContext& context, std::stop_token stop) {
  const auto [door, item] = offload(stop, [&] { return resolve(call, context); });
  const std::string shown = door.shownPath(item.path);
  if (!workspace_->reveal({MacWorkspace::Location{item.path, item.isFolder}})) {
    throw ToolFailure(ToolFailure::Kind::unavailable,
                      "Could not show " + shown +
                          ": no file manager answered on this computer (there is no desktop session), so nothing "
                          "was shown. Tell the user where it is instead: " + shown + ".");
  }
  ToolResult result;
  result.digest = "Showed " + shown + " in Finder.";
  result.changes.push_back(shownChange(item.path, "Showed " + shown + " in Finder"));
  return result;
}

}  // namespace ostrin::tools
