#include "OstrinTools/Changes/CopyFilesTool.hpp"

#include "OstrinTools/Changes/FileSteps.hpp"
#include "OstrinTools/Changes/FileWork.hpp"
#include "OstrinTools/Changes/MoveFilesTool.hpp"

namespace ostrin::tools {

CopyFilesTool::CopyFilesTool(CloudFiles cloud)
    : cloud(std::move(cloud)),
      spec_("copy_files", "files",
            "Copy files or folders into a folder that already exists, leaving the originals in place.", "Copy files",
            {ToolParameter{"paths",
                           "The items to copy, each as a path ending in the item's own name, e.g. Documents/budget.csv",
                           ParameterRole::existingItem, false, true, false, {}},
             ToolParameter{"to_folder", "The folder to put the copies in, e.g. Desktop. It must already exist",
                           ParameterRole::existingFolder, false, false, false, {}}},
            {Effect::reads, Effect::writes}, RiskTier::reversibleWrite, Provenance::personal, true) {}

CopyFilesTool::~CopyFilesTool() = default;

std::vector<Change> CopyFilesTool::plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) {
  return offload(stop, [&] { return FileSteps::planned(prepareTransfer(call, context, spec_, cloud, false).steps); });
}

ToolResult CopyFilesTool::run(const ToolCall& call, const ToolContext& context, std::stop_token stop) {
  return offload(stop, [&] {
    const TransferBatch batch = prepareTransfer(call, context, spec_, cloud, false);
    auto ran = FileSteps::run(batch.steps, context);
    ToolResult result;
    result.digest = "Copied " + batch.itemsPhrase + " to " + batch.folderShown + ". The originals are unchanged.";
    result.changes = std::move(ran.changes);
    result.undo = std::move(ran.undo);
    return result;
  });
}

}  // namespace ostrin::tools
