#include "OstrinTools/Changes/TrashItemsTool.hpp"

#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Catalog/Arguments.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"
#include "OstrinTools/Changes/FileSteps.hpp"
#include "OstrinTools/Changes/FileWork.hpp"
#include "OstrinTools/Changes/MoveFilesTool.hpp"
#include "OstrinTools/Finding/PathDoor.hpp"
#include "Platform/Files/AnchoredFolders.hpp"
#include "Platform/Files/ItemTrees.hpp"

namespace ostrin::tools {
namespace {

constexpr std::int64_t mostCounted = 10000;

struct Prepared {
  std::vector<FileStep> steps;
  std::string itemsPhrase;
};

FileStep trashStep(const PathDoorItem& item, const PathDoor& door) {
  const std::string name = ScopePlaces::lastComponentOf(item.path);
  std::string what = name;
  std::optional<std::uint64_t> bytes = FileSteps::size(item);
  if (item.isLink) {
    what = "the link " + name;
  } else if (item.isFolder) {
    const auto summary = TrashItemsTool::folderSummary(item.path);
    what = summary.label;
    bytes = summary.bytes;
  }
  const std::string from = door.shownPath(parentPath(item.path));
  return FileStep{FileStep::Trash{item.path}, Change::Kind::trashed, "Move " + what + " from " + from + " to the Trash",
                  "Moved " + what + " from " + from + " to the Trash", bytes};
}

Prepared prepare(const ToolCall& call, const ToolContext& context, const ToolSpec& spec, const CloudFiles& cloud) {
  const PathDoor door(context.scope);
  const Arguments arguments(call, spec);
  const auto paths = arguments.texts("paths");
  std::vector<PathDoorItem> items;
  try {
    items = FileSteps::sources(paths, door, "removed", cloud, "Deleting");
  } catch (const ToolFailure& failure) {
    if (paths.size() < 2) throw;
    throw ToolFailure(failure.kind, failure.message +
                                        " Nothing in this batch was changed: fix or leave out that item and send the "
                                        "batch again.");
  }
  Prepared prepared;
  for (const auto& item : items) prepared.steps.push_back(trashStep(item, door));
  prepared.itemsPhrase = itemsPhrase(items);
  return prepared;
}

}  // namespace

TrashItemsTool::TrashItemsTool(CloudFiles cloud)
    : cloud(std::move(cloud)),
      spec_("trash_items", "files", "Delete files or folders: they go to the Trash, so the deletion can be undone.",
            "Delete files",
            {ToolParameter{"paths",
                           "The items to delete, each as a path ending in the item's own name, e.g. Downloads/cache1.tmp",
                           ParameterRole::existingItem, false, true, false, {}}},
            {Effect::deletes}, RiskTier::destructive, Provenance::personal, true,
            {"delet*", "remov*", "trash*", "bin",   "binned", "get rid", "throw*", "eras*", "discard*",
             "ditch*", "toss*",  "dump*",  "purg*", "clear*", "wip*",    "clean*", "rm",    "junk",
             "nuke",   "scrap",  "chuck",  "empty*", "lose",  "gone",    "aside",  "uninstall*"}) {}

TrashItemsTool::~TrashItemsTool() = default;

TrashItemsTool::FolderSummary TrashItemsTool::folderSummary(const std::string& path) {
  const std::string name = ScopePlaces::lastComponentOf(path);
  const platform::AnchoredFolder parent = platform::openParent({}, path);
  std::int64_t count = 0;
  std::uint64_t bytes = 0;
  bool over = false;
  if (parent.error == 0) {
    platform::walkBelow(parent.folder.get(), parent.name, [&](const std::string&, const struct stat& facts) {
      if (++count > mostCounted) {
        over = true;
        return platform::WalkStep::stop;
      }
      if (S_ISREG(facts.st_mode) && facts.st_size > 0) bytes += static_cast<std::uint64_t>(facts.st_size);
      return platform::WalkStep::goOn;
    });
  }
  if (over) return {"the folder " + name + " and the more than " + groupedDigits(mostCounted) + " items in it", {}};
  if (count == 0) return {"the empty folder " + name, 0};
  return {"the folder " + name + " and the " + groupedDigits(count) + " " + (count == 1 ? "item" : "items") + " in it",
          bytes};
}

std::vector<Change> TrashItemsTool::plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) {
  return offload(stop, [&] { return FileSteps::planned(prepare(call, context, spec_, cloud).steps); });
}

ToolResult TrashItemsTool::run(const ToolCall& call, const ToolContext& context, std::stop_token stop) {
  return offload(stop, [&] {
    const Prepared prepared = prepare(call, context, spec_, cloud);
    auto ran = FileSteps::run(prepared.steps, context);
    ToolResult result;
    result.digest = "Moved " + prepared.itemsPhrase + " to the Trash. Undo puts " +
                    (prepared.steps.size() == 1 ? "it" : "them") + " back." + (ran.left.empty() ? "" : " " + ran.left);
    result.changes = std::move(ran.changes);
    result.undo = std::move(ran.undo);
    return result;
  });
}

}  // namespace ostrin::tools
