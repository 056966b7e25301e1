#pragma once
// A file plan run as the product runs it, on a small made-up home folder:
// the engine's own file tools and undo, a driver built as the kernel builds
// one, the home folder's whole tree for comparing before and after,
// and the run put back as the person's undo does it.

#include "PlannedRunFixtures.hpp"

#include "OstrinEngine/Judgement/FilePlan.hpp"
#include "OstrinTools/Changes/CopyFilesTool.hpp"
#include "OstrinTools/Changes/FileUndo.hpp"
#include "OstrinTools/Changes/MakeFolderTool.hpp"
#include "OstrinTools/Changes/MoveFilesTool.hpp"
#include "OstrinTools/Changes/RenameItemTool.hpp"
#include "OstrinTools/Changes/TrashItemsTool.hpp"
#include "OstrinTools/Finding/FileSelector.hpp"

#include <filesystem>
#include <fstream>
#include <map>

namespace ostrin::engine::fileplans {

// Every item under the folder but the holding folder, by path below it: a
// folder as "/", a file as its contents.
inline std::map<std::string, std::string> treeOf(const std::string& home) {
  std::map<std::string, std::string> tree;
  const std::filesystem::path root(home);
  for (auto it = std::filesystem::recursive_directory_iterator(root); it != std::filesystem::end(it); ++it) {
    const std::string relative = std::filesystem::relative(it->path(), root).string();
    if (relative == "Holding") {
      it.disable_recursion_pending();
      continue;
    }
    tree[relative] = it->is_directory() ? "/" : contentsOf(it->path().string());
  }
  return tree;
}

class FilePlanRun {
 public:
  explicit FilePlanRun(std::string message = "move the PDFs in Downloads to Documents",
                       RunOrigin origin = RunOrigin::byPerson(), std::vector<ScriptedModel::Reply> script = {})
      : run(std::move(script), std::move(message), std::move(origin)) {
    run.parts.tools = {move, copy, trash, rename, makeFolder};
    run.parts.undo = std::make_shared<tools::FileUndo>();
    run.parts.files = std::make_shared<tools::FileSelector>(tools::FileSelector::standard());
    // Built here, before any thread that answers it looks at its events.
    run.driver();
  }

  std::string home() const { return run.home.path(); }
  std::string path(const std::string& relative) const { return home() + "/" + relative; }
  void file(const std::string& relative, const std::string& contents) const {
    std::filesystem::create_directories(std::filesystem::path(path(relative)).parent_path());
    std::ofstream(path(relative), std::ios::binary) << contents;
  }
  std::map<std::string, std::string> tree() const { return treeOf(home()); }

  Compiled step(const std::shared_ptr<Tool>& tool, JSONValue::Object arguments, std::int64_t task = 0) const {
    return Compiled{tool, ToolCall{tool->spec().name, std::move(arguments)}, task, std::nullopt};
  }
  static JSONValue pathList(const std::vector<std::string>& paths) {
    JSONValue::Array list;
    for (const auto& path : paths) list.emplace_back(path);
    return JSONValue(std::move(list));
  }
  Compiled moveStep(const std::vector<std::string>& relative, const std::string& folder, std::int64_t task = 0) const {
    std::vector<std::string> paths;
    for (const auto& item : relative) paths.push_back(path(item));
    return step(move, {{"paths", pathList(paths)}, {"to_folder", JSONValue(path(folder))}}, task);
  }
  Compiled trashStep(const std::vector<std::string>& relative, std::int64_t task = 0) const {
    std::vector<std::string> paths;
    for (const auto& item : relative) paths.push_back(path(item));
    return step(trash, {{"paths", pathList(paths)}}, task);
  }

  // The run put back as the person's undo puts it back, once it has ended.
  std::vector<Change> undo() {
    run.registry->finishRun(run.driver().id, 1000);
    return run.registry->putBack(run.driver().id, *run.parts.undo, run.parts.scope);
  }

  std::shared_ptr<Tool> move = std::make_shared<tools::MoveFilesTool>();
  std::shared_ptr<Tool> copy = std::make_shared<tools::CopyFilesTool>();
  std::shared_ptr<Tool> trash = std::make_shared<tools::TrashItemsTool>();
  std::shared_ptr<Tool> rename = std::make_shared<tools::RenameItemTool>();
  std::shared_ptr<Tool> makeFolder = std::make_shared<tools::MakeFolderTool>();
  DriverHarness run;
};

}  // namespace ostrin::engine::fileplans
