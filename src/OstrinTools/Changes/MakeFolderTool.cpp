#include "OstrinTools/Changes/MakeFolderTool.hpp"

#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Catalog/Arguments.hpp"
#include "OstrinTools/Changes/FileSteps.hpp"
#include "OstrinTools/Changes/FileWork.hpp"
#include "OstrinTools/Finding/PathDoor.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"

namespace ostrin::tools {

MakeFolderTool::MakeFolderTool()
    : spec_("make_folder", "files", "Create one new folder.", "Make a folder",
            {ToolParameter{"path",
                           "Where the new folder goes, as a path ending in its new name, e.g. Documents/Invoices",
                           ParameterRole::newPath, false, false, false, {}}},
            {Effect::writes}, RiskTier::reversibleWrite, Provenance::personal, false) {}

MakeFolderTool::~MakeFolderTool() = default;

MakeFolderTool::Prepared MakeFolderTool::prepare(const ToolCall& call, const ToolContext& context) const {
  const PathDoor door(context.scope);
  const Arguments arguments(call, spec_);
  const auto text = arguments.text("path");
  if (!text) {
    throw ToolFailure(ToolFailure::Kind::invalid, spec_.name + " needs path. " + arguments.describeParameter("path"));
  }
  const PathDoor::Place place = door.newItemPath(*text);
  Prepared prepared;
  if (const auto* missing = place.as<PathDoor::Place::Missing>()) {
    std::string path = missing->folder;
    for (const auto& name : missing->names) {
      path = PathDoor::joined(path, {name});
      prepared.steps.push_back(FileStep{FileStep::MakeFolder{path}, Change::Kind::created,
                                        "Create the folder " + door.shownPath(path),
                                        "Created the folder " + door.shownPath(path), std::nullopt});
    }
    prepared.shown = door.shownPath(PathDoor::joined(missing->folder, missing->names));
    return prepared;
  }
  const auto& item = place.as<PathDoor::Place::Existing>()->item;
  if (!item.isFolder) {
    throw ToolFailure(ToolFailure::Kind::precondition,
                      door.shownPath(item.path) +
                          " already exists and is a file, so a folder cannot take that name. Choose another name.");
  }
  prepared.shown = door.shownPath(item.path);
  return prepared;
}

std::vector<Change> MakeFolderTool::plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) {
  return offload(stop, [&] { return FileSteps::planned(prepare(call, context).steps); });
}

ToolResult MakeFolderTool::run(const ToolCall& call, const ToolContext& context, std::stop_token stop) {
  return offload(stop, [&] {
    const Prepared prepared = prepare(call, context);
    ToolResult result;
    if (prepared.steps.empty()) {
      result.digest = prepared.shown + " already exists, so nothing was created.";
      return result;
    }
    auto ran = FileSteps::run(prepared.steps, context);
    const auto n = static_cast<std::int64_t>(prepared.steps.size());
    result.digest = "Created the folder " + prepared.shown +
                    (n == 1 ? "." : " and the " + groupedDigits(n - 1) + " " + (n == 2 ? "folder" : "folders") +
                                        " above it.");
    result.changes = std::move(ran.changes);
    result.undo = std::move(ran.undo);
    return result;
  });
}

}  // namespace ostrin::tools
