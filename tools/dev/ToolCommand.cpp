#include "Subcommands.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Changes/CopyFilesTool.hpp"
#include "OstrinTools/Finding/FindFilesTool.hpp"
#include "OstrinTools/Finding/ListFolderTool.hpp"
#include "OstrinTools/Changes/MakeFolderTool.hpp"
#include "OstrinTools/Changes/MakeZipTool.hpp"
#include "OstrinTools/Changes/MoveFilesTool.hpp"
#include "OstrinTools/Finding/ReadFileTool.hpp"
#include "OstrinTools/Changes/RenameItemTool.hpp"
#include "OstrinTools/Finding/RevealInFinderTool.hpp"
#include "OstrinTools/Workspace/SystemWorkspace.hpp"
#include "OstrinTools/Catalog/ToolCatalog.hpp"
#include "OstrinTools/Changes/TrashItemsTool.hpp"
#include "OstrinTools/Changes/WriteTextFileTool.hpp"

#include <iostream>
#include <string>
#include <vector>

namespace ostrin::dev {
namespace {

using tools::ToolMaking;

// Makes the catalog's tools that this copy has; the others are left out.
class HarnessMaking : public ToolMaking {
 public:
  Made findFiles(std::function<Date()> now, const tools::CloudFiles& cloud) override {
    return std::make_shared<tools::FindFilesTool>(std::move(now), cloud);
  }
  Made listFolder(const tools::CloudFiles& cloud) override { return std::make_shared<tools::ListFolderTool>(cloud); }
  Made readFile(std::int64_t maximumCharacters, const tools::CloudFiles& cloud) override {
    return std::make_shared<tools::ReadFileTool>(maximumCharacters, cloud);
  }
  Made makeFolder() override { return std::make_shared<tools::MakeFolderTool>(); }
  Made moveFiles(const tools::CloudFiles& cloud) override { return std::make_shared<tools::MoveFilesTool>(cloud); }
  Made renameItem() override { return std::make_shared<tools::RenameItemTool>(); }
  Made copyFiles(const tools::CloudFiles& cloud) override { return std::make_shared<tools::CopyFilesTool>(cloud); }
  Made writeTextFile() override { return std::make_shared<tools::WriteTextFileTool>(); }
  Made trashItems(const tools::CloudFiles& cloud) override { return std::make_shared<tools::TrashItemsTool>(cloud); }
  Made makeZip(const tools::CloudFiles& cloud) override { return std::make_shared<tools::MakeZipTool>(cloud); }
  Made revealInFinder(Workspace workspace) override {
    return std::make_shared<tools::RevealInFinderTool>(std::move(workspace));
  }
  Made listRunningApps(Workspace) override { return nullptr; }
  Made listInstalledApps(Workspace) override { return nullptr; }
  Made openApp(Workspace) override { return nullptr; }
  Made quitApp(Workspace) override { return nullptr; }
  Made openFileWithApp(Workspace, const tools::CloudFiles&) override { return nullptr; }
  Made macStatus(const ToolSpec&) override { return nullptr; }
  Made openSettingsPane(Workspace) override { return nullptr; }
  Made changeSetting(Control, double) override { return nullptr; }
  Made keepAwake(Control) override { return nullptr; }
  Made letMacSleep(Control) override { return nullptr; }
  Made screenAct(Control) override { return nullptr; }
  Made powerMac(Control) override { return nullptr; }
  Made emptyTrash(const ToolSpec&, Control) override { return nullptr; }
  Made balanceLoad(Processes, const LoadTiming&) override { return nullptr; }
  Made quitIdleApps(Processes) override { return nullptr; }
  Made weather() override { return nullptr; }
  Made places(std::int64_t) override { return nullptr; }
  Made lookUp(std::int64_t) override { return nullptr; }
  Made webSearch(std::int64_t) override { return nullptr; }
  Made readPage(std::int64_t) override { return nullptr; }
};

constexpr std::string_view usageText = "ostrin-dev tool NAME --home DIR [--roots A,B,...] [--args JSON]";

int usage(std::string_view problem) {
  std::cerr << "ostrin-dev tool: " << problem << ". Usage: " << usageText << "\n";
  return 2;
}

std::vector<std::string> listOf(std::string_view text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start <= text.size()) {
    auto end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) items.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

JSONValue resultJSON(const ToolResult& result) {
  JSONValue::Array changes;
  for (const auto& change : result.changes) changes.push_back(encodedValue(change));
  JSONValue::Array undo;
  for (const auto& step : result.undo) undo.push_back(encodedValue(step));
  return JSONValue::object({{"digest", result.digest},
                            {"detail", result.detail ? JSONValue(*result.detail) : JSONValue()},
                            {"data", result.data.value_or(JSONValue())},
                            {"count", result.count ? JSONValue(*result.count) : JSONValue()},
                            {"changes", std::move(changes)},
                            {"undo", std::move(undo)},
                            {"rich", result.rich ? encodedValue(*result.rich) : JSONValue()}});
}

}  // namespace

int runTool(Arguments arguments) {
  if (arguments.empty() || arguments.front().starts_with("--")) return usage("it needs the name of a tool");
  const std::string name(arguments.front());
  std::optional<std::string> home;
  std::optional<std::vector<std::string>> roots;
  JSONValue::Object values;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string_view option = arguments[i];
    if (option != "--home" && option != "--roots" && option != "--args") {
      return usage("\"" + std::string(option) + "\" is not an option it takes");
    }
    if (i + 1 == arguments.size()) return usage(std::string(option) + " needs a value");
    const std::string_view value = arguments[++i];
    if (option == "--home") {
      home = std::string(value);
    } else if (option == "--roots") {
      roots = listOf(value);
    } else {
      JSONValue parsed;
      try {
        parsed = JSONValue::parse(value);
      } catch (const std::exception& error) {
        return usage("--args is not JSON: " + std::string(error.what()));
      }
      if (!parsed.objectValue()) return usage("--args must be a JSON object of arguments by name");
      values = *parsed.objectValue();
    }
  }
  if (!home || home->empty() || !home->starts_with('/')) return usage("--home needs an absolute folder");

  const std::string support = *home + "/.ostrin";
  Scope scope = tools::ToolCatalog::standardScope(*home, support + "/Holding");
  if (roots) {
    scope.roots.clear();
    for (const auto& root : *roots) scope.roots.push_back(root.starts_with('/') ? root : *home + "/" + root);
  }
  HarnessMaking making;
  tools::ToolCatalog::Services services;
  services.workspace = std::make_shared<tools::SystemWorkspace>();
  services.now = [] { return std::chrono::system_clock::now(); };
  services.cloud = tools::CloudFiles::standard();
  std::shared_ptr<Tool> chosen;
  for (const auto& tool : tools::ToolCatalog::make(making, services)) {
    if (tool && tool->spec().name == name) chosen = tool;
  }
  if (!chosen) return usage("this copy has no tool named \"" + name + "\"");

  const ToolContext context(UUID::random(), scope);
  std::stop_source stop;
  try {
    const ToolResult result = chosen->run(ToolCall{name, values}, context, stop.get_token());
    std::cout << resultJSON(result).jsonText() << "\n";
    return 0;
  } catch (const ToolFailure& failure) {
    std::cout << JSONValue::object({{"kind", std::string(toString(failure.kind))}, {"message", failure.message}})
                     .jsonText()
              << "\n";
    return 1;
  }
}

}  // namespace ostrin::dev
