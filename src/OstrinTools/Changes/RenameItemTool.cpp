#include "OstrinTools/Changes/RenameItemTool.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Catalog/Arguments.hpp"
#include "OstrinTools/Changes/FileSteps.hpp"
#include "OstrinTools/Changes/FileWork.hpp"
#include "OstrinTools/Changes/WriteTextFileTool.hpp"
#include "OstrinTools/Finding/HandOver.hpp"
#include "OstrinTools/Finding/PathDoor.hpp"
#include "Platform/Files/ContentType.hpp"
#include "Platform/Files/ItemFacts.hpp"

#include <sys/stat.h>

namespace ostrin::tools {
namespace {

using Kind = ToolFailure::Kind;

std::string extensionOf(const std::string& name) { return std::string(platform::filenameExtension(name)); }

// An ending that a declared package type claims, such as that of applications.
bool isPackageEnding(const std::string& extension) {
  const auto type = platform::ContentType::forFilenameExtension(extension);
  return type && !type->isDynamic() && type->conforms(platform::ContentType::package());
}

}  // namespace

RenameItemTool::RenameItemTool()
    : spec_("rename_item", "files", "Give one file or folder a new name. It stays in the same folder.", "Rename",
            {ToolParameter{"path", "The item to rename, as a path ending in its current name, e.g. Documents/notes.txt",
                           ParameterRole::existingItem, false, false, false, {}},
             ToolParameter{"new_name",
                           "The new name only, with its extension and without a folder, e.g. meeting-notes.txt",
                           ParameterRole::text, false, false, false, {}}},
            {Effect::writes}, RiskTier::reversibleWrite, Provenance::personal, true) {}

RenameItemTool::~RenameItemTool() = default;

FileStep RenameItemTool::prepare(const ToolCall& call, const ToolContext& context) const {
  const Arguments arguments(call, spec_);
  const PathDoor door(context.scope);
  const auto pathText = arguments.text("path");
  if (!pathText) throw ToolFailure(Kind::invalid, spec_.name + " needs path. " + arguments.describeParameter("path"));
  const PathDoor::Item item = door.existingItem(*pathText, PathDoor::Want::item);
  door.refuseProtected(item, "renamed");
  const auto given = arguments.text("new_name");
  if (!given) {
    throw ToolFailure(Kind::invalid, spec_.name + " needs new_name. " + arguments.describeParameter("new_name"));
  }
  std::string name = *given;
  if (name.find('/') != std::string::npos) {
    throw ToolFailure(Kind::invalid, "new_name must be a name only, without a folder: \"" + name +
                                         "\" has a / in it. To put the item in another folder, use move_files.");
  }
  PathDoor::checkName(name);
  const std::string current = ScopePlaces::lastComponentOf(item.path);
  const std::string currentExtension = extensionOf(current);
  if (!item.isFolder && !currentExtension.empty() && extensionOf(name).empty()) name += "." + currentExtension;
  if (name == current) {
    throw ToolFailure(Kind::precondition, door.shownPath(item.path) + " already has the name " + name +
                                              ". Nothing to rename.");
  }
  checkKind(name, item.path, item, door);
  const std::string folder = parentPath(item.path);
  const std::string newPath = childPath(folder, name);
  struct stat facts {};
  if (::lstat(newPath.c_str(), &facts) == 0 && PathDoor::resolvedPath(newPath) != item.path) {
    throw ToolFailure(Kind::precondition, door.shownPath(folder) + " already holds an item named " + name + " (" +
                                              door.shownPath(newPath) +
                                              "). Ostrin never replaces an existing item. Choose another name.");
  }
  const std::string shown = door.shownPath(item.path);
  return FileStep{FileStep::Move{item.path, newPath}, Change::Kind::renamed, "Rename " + shown + " to " + name,
                  "Renamed " + shown + " to " + name, std::nullopt};
}

void RenameItemTool::checkKind(const std::string& newName, const std::string& itemPath, const PathDoorItem& item,
                               const PathDoor& door) {
  const std::string newExtension = lowercased(extensionOf(newName));
  const std::string oldExtension = lowercased(extensionOf(ScopePlaces::lastComponentOf(itemPath)));
  const auto risk = HandOver::riskByName(newName);
  if (item.isFolder && !item.isLink) {
    if (!risk && (newExtension.empty() || HandOver::sameKind(newExtension, oldExtension) ||
                  !isPackageEnding(newExtension))) {
      return;
    }
    throw ToolFailure(Kind::refused, "A folder cannot be renamed to " + newName + ": the ending ." + newExtension +
                                         " would make it something the Mac opens as a program or a package, not as "
                                         "a folder. Choose a name without that ending.");
  }
  if (newExtension.empty() || HandOver::sameKind(newExtension, oldExtension)) return;
  std::string reason;
  if (risk == HandOver::Risk::runsCode) {
    reason = "a ." + newExtension + " file is something a double click runs";
  } else if (risk == HandOver::Risk::loadsWeb) {
    reason = "a ." + newExtension + " file makes a browser go to the web when it is opened";
  } else if (WriteTextFileTool::endings().contains(newExtension) || HandOver::isUnknownExtension(newExtension)) {
    return;
  } else {
    reason = "the ending decides which app opens a file";
  }
  const std::string keep =
      oldExtension.empty() ? "Keep the name without an ending" : "Keep the ending ." + oldExtension;
  throw ToolFailure(Kind::refused, "rename_item keeps the kind of file: " + door.shownPath(itemPath) +
                                       " cannot become " + newName + ", because " + reason + ". " + keep +
                                       ", or tell the user they can change it themselves in Finder.");
}

std::vector<Change> RenameItemTool::plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) {
  return offload(stop, [&] { return FileSteps::planned({prepare(call, context)}); });
}

ToolResult RenameItemTool::run(const ToolCall& call, const ToolContext& context, std::stop_token stop) {
  return offload(stop, [&] {
    const FileStep step = prepare(call, context);
    auto ran = FileSteps::run({step}, context);
    ToolResult result;
    result.digest = step.did + ".";
    result.changes = std::move(ran.changes);
    result.undo = std::move(ran.undo);
    return result;
  });
}

}  // namespace ostrin::tools
