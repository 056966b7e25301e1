#include "MadeApps.hpp"
#include "OstrinTools/Catalog/ToolCatalog.hpp"
#include "OstrinTools/MacControl/StandInMac.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <stdlib.h>

namespace ostrin::tools {
namespace {

namespace fs = std::filesystem;

// A tool that only names itself, for checking the catalog's list.
class NamedTool : public Tool {
 public:
  explicit NamedTool(ToolSpec spec) : spec_(std::move(spec)) {}
  ToolSpec spec() const override { return spec_; }
  std::vector<Change> plan(const ToolCall&, const ToolContext&, std::stop_token) override { return {}; }
  ToolResult run(const ToolCall&, const ToolContext&, std::stop_token) override { return {}; }

 private:
  ToolSpec spec_;
};

class TestWorkspace : public MadeWorkspace {};
class TestProcesses : public ProcessControl {
 public:
  std::optional<LoadReading> readLoad(double, std::stop_token) override { return std::nullopt; }
  std::optional<bool> isInBackground(std::int32_t, std::uint64_t) override { return std::nullopt; }
  void setBackground(std::int32_t, std::uint64_t, bool) override {}
  bool quitApp(const LoadApp&, std::stop_token) override { return false; }
};

// Makes named tools and writes down what each was made with, naming the
// services by which of the test's own values they are.
class RecordingMaking : public ToolMaking {
 public:
  RecordingMaking(Workspace workspace, Control control, Processes processes)
      : workspace_(std::move(workspace)), control_(std::move(control)), processes_(std::move(processes)) {}

  std::vector<std::string> made;
  std::vector<ToolSpec> specsGiven;
  // The spec a named tool is made with in place of the plain one.
  std::map<std::string, ToolSpec> specsByName;

  Made findFiles(std::function<Date()> now, const CloudFiles& cloud) override {
    return note("find_files", "files", "now " + std::to_string(now().time_since_epoch().count()) + cloudText(cloud));
  }
  Made listFolder(const CloudFiles& cloud) override { return note("list_folder", "files", cloudText(cloud)); }
  Made readFile(std::int64_t maximumCharacters, const CloudFiles& cloud) override {
    return note("read_file", "files", std::to_string(maximumCharacters) + cloudText(cloud));
  }
  Made makeFolder() override { return note("make_folder", "files", ""); }
  Made moveFiles(const CloudFiles& cloud) override { return note("move_files", "files", cloudText(cloud)); }
  Made renameItem() override { return note("rename_item", "files", ""); }
  Made copyFiles(const CloudFiles& cloud) override { return note("copy_files", "files", cloudText(cloud)); }
  Made writeTextFile() override { return note("write_text_file", "files", ""); }
  Made trashItems(const CloudFiles& cloud) override { return note("trash_items", "files", cloudText(cloud)); }
  Made makeZip(const CloudFiles& cloud) override { return note("make_zip", "files", cloudText(cloud)); }
  Made revealInFinder(Workspace workspace) override {
    return note("reveal_in_finder", "files", workspaceText(workspace));
  }
  Made listRunningApps(Workspace workspace) override {
    return note("list_running_apps", "apps", workspaceText(workspace));
  }
  Made listInstalledApps(Workspace workspace) override {
    return note("list_installed_apps", "apps", workspaceText(workspace));
  }
  Made openApp(Workspace workspace) override { return note("open_app", "apps", workspaceText(workspace)); }
  Made quitApp(Workspace workspace) override { return note("quit_app", "apps", workspaceText(workspace)); }
  Made openFileWithApp(Workspace workspace, const CloudFiles& cloud) override {
    return note("open_file_with_app", "apps", workspaceText(workspace) + cloudText(cloud));
  }
  Made macStatus(const ToolSpec& spec) override {
    specsGiven.push_back(spec);
    return note(spec.name, spec.domain, "its spec");
  }
  Made openSettingsPane(Workspace workspace) override {
    return note("open_settings_pane", "system", workspaceText(workspace));
  }
  Made changeSetting(Control control, double settle) override {
    return note("change_setting", "system", controlText(control) + " settle " + std::to_string(settle));
  }
  Made keepAwake(Control control) override { return note("keep_awake", "system", controlText(control)); }
  Made letMacSleep(Control control) override { return note("let_mac_sleep", "system", controlText(control)); }
  Made screenAct(Control control) override { return note("screen_act", "system", controlText(control)); }
  Made powerMac(Control control) override { return note("power_mac", "system", controlText(control)); }
  Made emptyTrash(const ToolSpec& spec, Control control) override {
    specsGiven.push_back(spec);
    return note(spec.name, spec.domain, "its spec, " + controlText(control));
  }
  Made balanceLoad(Processes processes, const LoadTiming& timing) override {
    return note("balance_load", "system",
                processesText(processes) + " " + std::to_string(timing.before) + " " + std::to_string(timing.settle) +
                    " " + std::to_string(timing.after) + " " + std::to_string(timing.quitWindow));
  }
  Made quitIdleApps(Processes processes) override { return note("quit_idle_apps", "system", processesText(processes)); }
  Made weather() override { return note("get_weather", "web", ""); }
  Made places(std::int64_t resultCount) override { return note("find_places", "web", std::to_string(resultCount)); }
  Made lookUp(std::int64_t resultCount) override { return note("look_up", "web", std::to_string(resultCount)); }
  Made webSearch(std::int64_t resultCount) override { return note("web_search", "web", std::to_string(resultCount)); }
  Made readPage(std::int64_t maximumCharacters) override {
    return note("read_page", "web", std::to_string(maximumCharacters));
  }

 private:
  Made note(const std::string& name, const std::string& domain, std::string with) {
    if (with.starts_with(' ')) with.erase(0, 1);
    made.push_back(name + (with.empty() ? "" : ": " + with));
    if (const auto given = specsByName.find(name); given != specsByName.end()) {
      return std::make_shared<NamedTool>(given->second);
    }
    return std::make_shared<NamedTool>(ToolSpec(name, domain, "A test tool.", std::nullopt, {}, {Effect::reads},
                                                RiskTier::read, Provenance::personal, false));
  }
  static std::string cloudText(const CloudFiles& cloud) {
    return " cloud " + std::to_string(cloud.walkLimit) + (cloud.isPlaceholder("/x.icloud") ? " checks" : " blind");
  }
  std::string workspaceText(const Workspace& workspace) const {
    return workspace == workspace_ ? "the workspace" : "another workspace";
  }
  std::string controlText(const Control& control) const {
    return control == control_ ? "the control" : "another control";
  }
  std::string processesText(const Processes& processes) const {
    return processes == processes_ ? "the processes" : "other processes";
  }

  Workspace workspace_;
  Control control_;
  Processes processes_;
};

std::vector<std::string> namesOf(const ToolCatalog::Tools& tools) {
  std::vector<std::string> names;
  for (const auto& tool : tools) names.push_back(tool->spec().name);
  return names;
}

const std::vector<std::string> filesAndApps{
    "find_files",         "list_folder",       "read_file",           "make_folder", "move_files",
    "rename_item",        "copy_files",        "write_text_file",     "trash_items", "make_zip",
    "reveal_in_finder",   "list_running_apps", "list_installed_apps", "open_app",    "quit_app",
    "open_file_with_app", "mac_status",        "open_settings_pane"};
const std::vector<std::string> macControlTools{"change_setting", "keep_awake", "let_mac_sleep",
                                               "screen_act",     "power_mac",  "empty_trash"};
const std::vector<std::string> loadTools{"balance_load", "quit_idle_apps"};
const std::vector<std::string> webTools{"get_weather", "find_places", "look_up", "web_search", "read_page"};

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class ToolCatalogTest : public testing::Test {
 protected:
  ToolCatalog::Services servicesWith(bool macControl, bool processControl) const {
    ToolCatalog::Services services;
    services.workspace = workspace;
    services.now = [] { return Date{} + std::chrono::seconds(42); };
    services.macControl = macControl ? control : nullptr;
    services.processControl = processControl ? processes : nullptr;
    services.before = 2.5;
    services.settle = 0.5;
    services.after = 2.0;
    services.quitWindow = 1.0;
    services.cloud = CloudFiles{[](const std::string& path) { return path.ends_with(".icloud"); }, 20'000,
                                [](const std::string&) { return false; }};
    return services;
  }

  std::shared_ptr<MacWorkspace> workspace = std::make_shared<TestWorkspace>();
  std::shared_ptr<MacControl> control = std::make_shared<StandInMac>("/made-up-home", std::nullopt, false);
  std::shared_ptr<ProcessControl> processes = std::make_shared<TestProcesses>();
};

TEST_F(ToolCatalogTest, TheOrderIsFixedAndAbsentFamiliesCloseUp) {
  struct Case {
    bool macControl;
    bool processControl;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {false, false, joined({filesAndApps, webTools})},
      {true, false, joined({filesAndApps, macControlTools, webTools})},
      {false, true, joined({filesAndApps, loadTools, webTools})},
      {true, true, joined({filesAndApps, macControlTools, loadTools, webTools})},
  };
  for (const auto& c : cases) {
    RecordingMaking making(workspace, control, processes);
    const auto tools = ToolCatalog::make(making, servicesWith(c.macControl, c.processControl));
    EXPECT_EQ(namesOf(tools), c.names) << c.macControl << c.processControl;
  }
}

TEST_F(ToolCatalogTest, QuittingIsOfferedOnlyWhereTheDesktopQuitsPolitely) {
  auto impolite = std::make_shared<TestWorkspace>();
  impolite->polite = false;
  RecordingMaking making(impolite, control, processes);
  auto services = servicesWith(false, false);
  services.workspace = impolite;
  auto expected = joined({filesAndApps, webTools});
  std::erase(expected, "quit_app");
  EXPECT_EQ(namesOf(ToolCatalog::make(making, services)), expected);
}

TEST_F(ToolCatalogTest, EveryCatalogRefusesANetworkToolThatMarksNothingAsLeaving) {
  const auto networkSpec = [](const std::string& name, bool marksLeaving) {
    ToolParameter query{"query", "What to look for", ParameterRole::query, false, false, marksLeaving, {}};
    return ToolSpec(name, "web", "A test tool.", std::nullopt, {std::move(query)}, {Effect::network, Effect::reads},
                    RiskTier::read, Provenance::web, false);
  };
  for (const bool macControl : {false, true}) {
    for (const bool processControl : {false, true}) {
      RecordingMaking plain(workspace, control, processes);
      for (const auto& name : namesOf(ToolCatalog::make(plain, servicesWith(macControl, processControl)))) {
        RecordingMaking marked(workspace, control, processes);
        marked.specsByName.emplace(name, networkSpec(name, true));
        EXPECT_NO_THROW(ToolCatalog::make(marked, servicesWith(macControl, processControl))) << name;
        RecordingMaking unmarked(workspace, control, processes);
        unmarked.specsByName.emplace(name, networkSpec(name, false));
        try {
          ToolCatalog::make(unmarked, servicesWith(macControl, processControl));
          ADD_FAILURE() << name << " went online unchecked";
        } catch (const std::invalid_argument& refusal) {
          EXPECT_EQ(refusal.what(),
                    name + " goes online, but none of its parameters is marked as leaving this computer.");
        }
      }
    }
  }
}

TEST_F(ToolCatalogTest, EachToolIsMadeWithItsServicesAndLimits) {
  RecordingMaking making(workspace, control, processes);
  ToolCatalog::make(making, servicesWith(true, true));
  const std::vector<std::string> expected{
      "find_files: now 42000000000 cloud 20000 checks",
      "list_folder: cloud 20000 checks",
      "read_file: 24000 cloud 20000 checks",
      "make_folder",
      "move_files: cloud 20000 checks",
      "rename_item",
      "copy_files: cloud 20000 checks",
      "write_text_file",
      "trash_items: cloud 20000 checks",
      "make_zip: cloud 20000 checks",
      "reveal_in_finder: the workspace",
      "list_running_apps: the workspace",
      "list_installed_apps: the workspace",
      "open_app: the workspace",
      "quit_app: the workspace",
      "open_file_with_app: the workspace cloud 20000 checks",
      "mac_status: its spec",
      "open_settings_pane: the workspace",
      "change_setting: the control settle 3.000000",
      "keep_awake: the control",
      "let_mac_sleep: the control",
      "screen_act: the control",
      "power_mac: the control",
      "empty_trash: its spec, the control",
      "balance_load: the processes 2.500000 0.500000 2.000000 1.000000",
      "quit_idle_apps: the processes",
      "get_weather",
      "find_places: 6",
      "look_up: 3",
      "web_search: 6",
      "read_page: 100000",
  };
  EXPECT_EQ(making.made, expected);
}

TEST_F(ToolCatalogTest, TheCatalogBuildsTheSpecsOfMacStatusAndEmptyTrash) {
  RecordingMaking making(workspace, control, processes);
  ToolCatalog::make(making, servicesWith(true, false));
  const std::vector<ToolSpec> expected{
      ToolSpec("mac_status", "system",
               "Report this Mac's CPU, memory, disk space, battery, heat, network and busiest apps right now.",
               "Check this Mac", {}, {Effect::reads}, RiskTier::read, Provenance::personal, false, {}, {}, {},
               std::nullopt),
      ToolSpec("empty_trash", "system", "Empty the Trash for good.", "Empty the Trash", {}, {Effect::deletes},
               RiskTier::destructive, Provenance::personal, false, {}, {}, {}, std::nullopt),
  };
  EXPECT_EQ(making.specsGiven, expected);
}

TEST_F(ToolCatalogTest, SystemToolsAreTheSixMacControlToolsInOrder) {
  RecordingMaking making(workspace, control, processes);
  EXPECT_EQ(namesOf(ToolCatalog::systemTools(making, control)), macControlTools);
}

TEST_F(ToolCatalogTest, DomainMapNamesEachToolsDomain) {
  RecordingMaking making(workspace, control, processes);
  const auto domains = ToolCatalog::byName(ToolCatalog::make(making, servicesWith(true, true)));
  EXPECT_EQ(domains.size(), 31U);
  EXPECT_EQ(domains.at("read_page"), "web");
  EXPECT_EQ(domains.at("balance_load"), "system");
  EXPECT_EQ(domains.at("open_file_with_app"), "apps");
  EXPECT_EQ(domains.at("trash_items"), "files");

  const ToolCatalog::Tools twice{std::make_shared<NamedTool>(ToolSpec("same", "first", "A.", std::nullopt, {}, {},
                                                                      RiskTier::read, Provenance::personal, false)),
                                 std::make_shared<NamedTool>(ToolSpec("same", "second", "B.", std::nullopt, {}, {},
                                                                      RiskTier::read, Provenance::personal, false))};
  EXPECT_EQ(ToolCatalog::byName(twice), (std::map<std::string, std::string>{{"same", "first"}}));
}

TEST(StandardScope, AllowsTheThreeFoldersAndProtectsEveryFolderOfTheHome) {
  std::string pattern = (fs::temp_directory_path() / "ostrin-scope-XXXXXX").string();
  const std::string home = fs::canonical(::mkdtemp(pattern.data())).string();
  for (const char* folder : {"Documents", "Music", "Projects", ".config", "Videos"})
    fs::create_directory(home + "/" + folder);
  fs::create_directory_symlink(home + "/Projects", home + "/Work");
  std::ofstream(home + "/notes.txt") << "n";

  const Scope scope = ToolCatalog::standardScope(home, home + "/.holding");
  fs::remove_all(home);

  EXPECT_EQ(scope.home, home);
  EXPECT_EQ(scope.roots, (std::vector<std::string>{home + "/Desktop", home + "/Documents", home + "/Downloads"}));
  EXPECT_EQ(scope.protectedPlaces,
            (std::vector<std::string>{home + "/Desktop", home + "/Documents", home + "/Downloads", home + "/.config",
                                      home + "/Music", home + "/Projects", home + "/Videos", home + "/Applications",
                                      home + "/Library", home + "/Movies", home + "/Pictures", home + "/Public"}));
  EXPECT_EQ(scope.holding, home + "/.holding");
  EXPECT_EQ(scope.trash, (Scope::Trash{Scope::Trash::StandIn{home + "/.holding/Trash"}}));
  const Scope macTrash = ToolCatalog::standardScope("/nowhere", "/h", Scope::Trash{Scope::Trash::Mac{}});
  EXPECT_EQ(macTrash.trash, (Scope::Trash{Scope::Trash::Mac{}}));
  EXPECT_EQ(macTrash.protectedPlaces.size(), 9U);
}

}  // namespace
}  // namespace ostrin::tools
