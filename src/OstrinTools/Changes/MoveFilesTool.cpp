#include "OstrinTools/Changes/MoveFilesTool.hpp"

#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Catalog/Arguments.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"
#include "OstrinTools/Changes/FileSteps.hpp"
#include "OstrinTools/Changes/FileWork.hpp"
#include "OstrinTools/Finding/PathDoor.hpp"

#include <climits>
#include <cstdlib>

namespace ostrin::tools {
namespace {

constexpr const char* batchSuffix =
    " Nothing in this batch was changed: fix or leave out that item and send the batch again.";

std::string realOrAsGiven(const std::string& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

}  // namespace

std::string itemsPhrase(const std::vector<PathDoorItem>& items) {
  if (items.size() == 1) return ScopePlaces::lastComponentOf(items.front().path);
  std::vector<std::string> names;
  for (const auto& item : items) names.push_back(ScopePlaces::lastComponentOf(item.path));
  return groupedDigits(static_cast<std::int64_t>(items.size())) + " items (" + namesWithMore(names, 6) + ")";
}

TransferBatch prepareTransfer(const ToolCall& call, const ToolContext& context, const ToolSpec& spec,
                              const CloudFiles& cloud, bool moving) {
  const Arguments arguments(call, spec);
  const PathDoor door(context.scope);
  const auto paths = arguments.texts("paths");
  const auto folderText = arguments.text("to_folder");
  if (!folderText) {
    throw ToolFailure(ToolFailure::Kind::invalid,
                      spec.name + " needs to_folder. " + arguments.describeParameter("to_folder"));
  }
  try {
    const std::string folder = realOrAsGiven(door.existingItem(*folderText, PathDoor::Want::destination).path);
    const auto items = FileSteps::sources(paths, door, moving ? "moved" : "copied as a whole", cloud,
                                          moving ? "Moving" : "Copying");
    if (moving) {
      for (const auto& item : items) {
        if (parentPath(item.path) != folder) continue;
        throw ToolFailure(ToolFailure::Kind::precondition, ScopePlaces::lastComponentOf(item.path) + " is already in " +
                                                               door.shownPath(folder) +
                                                               ", so there is nothing to move for it. Leave it out.");
      }
    }
    const auto targets = FileSteps::targets(items, folder, door, moving ? "moved" : "copied");
    TransferBatch batch;
    batch.folderShown = door.shownPath(folder);
    for (std::size_t i = 0; i < items.size(); ++i) {
      const std::string name = ScopePlaces::lastComponentOf(items[i].path);
      const auto bytes = FileSteps::size(items[i]);
      if (moving) {
        batch.steps.push_back(FileStep{FileStep::Move{items[i].path, targets[i]}, Change::Kind::moved,
                                       "Move " + name + " to " + batch.folderShown,
                                       "Moved " + name + " to " + batch.folderShown, bytes});
      } else {
        batch.steps.push_back(FileStep{FileStep::Copy{items[i].path, targets[i]}, Change::Kind::copied,
                                       "Copy " + name + " to " + batch.folderShown,
                                       "Copied " + name + " to " + batch.folderShown, bytes});
      }
    }
    batch.itemsPhrase = itemsPhrase(items);
    return batch;
  } catch (const ToolFailure& failure) {
    if (paths.size() < 2) throw;
    throw ToolFailure(failure.kind, failure.message + batchSuffix);
  }
}

MoveFilesTool::MoveFilesTool(CloudFiles cloud)
    : cloud(std::move(cloud)),
      spec_("move_files", "files", "Move files or folders into a folder that already exists.", "Move files",
            {ToolParameter{"paths",
                           "The items to move, each as a path ending in the item's own name, e.g. Downloads/report.pdf",
                           ParameterRole::existingItem, false, true, false, {}},
             ToolParameter{"to_folder", "The folder to move them into, e.g. Documents/Reports. It must already exist",
                           ParameterRole::existingFolder, false, false, false, {}}},
            {Effect::writes}, RiskTier::reversibleWrite, Provenance::personal, true) {}

MoveFilesTool::~MoveFilesTool() = default;

std::vector<Change> MoveFilesTool::plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) {
  return offload(stop, [&] { return FileSteps::planned(prepareTransfer(call, context, spec_, cloud, true).steps); });
}

ToolResult MoveFilesTool::run(const ToolCall& call, const ToolContext& context, std::stop_token stop) {
  return offload(stop, [&] {
    const TransferBatch batch = prepareTransfer(call, context, spec_, cloud, true);
    auto ran = FileSteps::run(batch.steps, context);
    ToolResult result;
    result.digest = "Moved " + batch.itemsPhrase + " to " + batch.folderShown + "." +
                    (ran.left.empty() ? "" : " " + ran.left);
    result.changes = std::move(ran.changes);
    result.undo = std::move(ran.undo);
    return result;
  });
}

}  // namespace ostrin::tools
