#include "FileTree.hpp"
#include "MadeApps.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Apps/AppListingTools.hpp"
#include "OstrinTools/Apps/AppLookup.hpp"
#include "OstrinTools/Apps/OpenAppTool.hpp"
#include "OstrinTools/Apps/OpenFileWithAppTool.hpp"
#include "OstrinTools/Apps/QuitAppTools.hpp"
#include "CaughtFailure.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace ostrin::tools {
namespace {

using Kind = ToolFailure::Kind;

class AppToolsTest : public ::testing::Test {
 protected:
  ToolContext context() const { return ToolContext(UUID::random(), tree.scope()); }
  ToolCall call(const std::string& tool, JSONValue::Object arguments = {}) const { return ToolCall{tool, arguments}; }

  FileTree tree;
  std::shared_ptr<MadeWorkspace> workspace = std::make_shared<MadeWorkspace>();
  std::stop_source stop;
};

TEST_F(AppToolsTest, LookupFindsOneAppOrSaysWhatToDo) {
  const std::vector<MacApp> apps{installedApp("Safari", true, "org.example.Safari.desktop"),
                                 installedApp("System Settings"), installedApp("System Information"),
                                 installedApp("Photos"), installedApp("Photo Booth")};
  struct Case {
    std::string name;
    std::string found;
  };
  for (const Case& c : std::vector<Case>{{"Safari.app", "Safari"},
                                         {"  SAFARI \n", "Safari"},
                                         {"/opt/apps/Safari.app", "Safari"},
                                         {"/opt/apps/Safari/", "Safari"},
                                         {"org.example.safari.desktop", "Safari"},
                                         {"photo", "Photo Booth"}}) {
    EXPECT_EQ(appNamed(c.name, apps, "tail").name, c.found) << c.name;
  }
  struct FailureCase {
    std::string name;
    ToolFailure expected;
  };
  const std::vector<FailureCase> failures{
      {" ", {Kind::invalid, "No app was named. Give the app's name, such as Safari."}},
      {".app", {Kind::invalid, "No app was named. Give the app's name, such as Safari."}},
      {"system",
       {Kind::invalid,
        "\"system\" could mean several apps: System Information and System Settings. Give the full name of one."}},
      {"safar", {Kind::notFound, "No app named \"safar\" was found. Did you mean Safari?"}},
      {"Zebra", {Kind::notFound, "No app named \"Zebra\" was found. Use the list."}},
  };
  for (const auto& c : failures) {
    EXPECT_EQ(failureOf([&] { appNamed(c.name, apps, "Use the list."); }), c.expected) << c.name;
  }
  const MacApp running = runningApp("Safari", 7);
  EXPECT_EQ(appNamed("safari", {apps.front(), running}, "").processIdentifier, 7);
  EXPECT_EQ(joinedNames({}), "");
  EXPECT_EQ(joinedNames({"Mail"}), "Mail");
  EXPECT_EQ(joinedNames({"Mail", "Notes"}), "Mail and Notes");
  EXPECT_EQ(joinedNames({"Mail", "Notes", "Pages"}), "Mail, Notes and Pages");
}

TEST_F(AppToolsTest, RunningAppsAreListedByNameWithTheOneInFront) {
  ListRunningAppsTool tool(workspace);
  struct Case {
    std::vector<MacApp> running;
    std::string digest;
    std::optional<std::string> detail;
  };
  std::vector<MacApp> many;
  for (int i = 0; i < 32; ++i) many.push_back(runningApp("App " + std::to_string(100 + i), i));
  const std::vector<Case> cases{
      {{}, "No apps with a Dock icon are open.", std::nullopt},
      {{runningApp("Safari", 1, true)}, "1 app is open: Safari. Safari is in front.", "Safari — in front"},
      {{runningApp("Safari", 1), runningApp("Mail", 2, false, true), runningApp("Finder", 3)},
       "3 apps are open: Finder, Mail and Safari.", "Finder\nMail — hidden\nSafari"},
      {{runningApp("Mail", 2, true, true)}, "1 app is open: Mail. Mail is in front.", "Mail — in front"},
      {{runningApp("Editor", 2, std::nullopt, std::nullopt)}, "1 app is open: Editor.", "Editor"},
  };
  for (const auto& c : cases) {
    workspace->running = c.running;
    const ToolResult result = tool.run(call("list_running_apps"), context(), stop.get_token());
    EXPECT_EQ(result.digest, c.digest);
    EXPECT_EQ(result.detail, c.detail) << c.digest;
    EXPECT_EQ(result.count, static_cast<std::int64_t>(c.running.size()));
  }
  workspace->running = many;
  EXPECT_TRUE(tool.run(call("list_running_apps"), context(), stop.get_token()).digest.ends_with(" and 2 more."));

  MacApp bare = runningApp("notes", 9, std::nullopt, std::nullopt);
  bare.bundleIdentifier.reset();
  workspace->running = {runningApp("Notes", 8), bare};
  const ToolResult result = tool.run(call("list_running_apps"), context(), stop.get_token());
  const auto& apps = *result.data->objectValue()->at("apps").arrayValue();
  EXPECT_EQ(apps[0], JSONValue::object({{"name", "Notes"},
                                         {"bundle", "org.example.Notes.desktop"},
                                         {"path", "/usr/share/applications/Notes.desktop"},
                                         {"front", false},
                                         {"hidden", false}}));
  EXPECT_EQ(apps[1], JSONValue::object({{"name", "notes"},
                                         {"bundle", JSONValue()},
                                         {"path", "/usr/share/applications/notes.desktop"},
                                         {"front", JSONValue()},
                                         {"hidden", JSONValue()}}));
  EXPECT_EQ(failureOf([&] { tool.plan(call("list_running_apps", {{"app", "x"}}), context(), stop.get_token()); }).kind,
            Kind::invalid);
}

TEST_F(AppToolsTest, InstalledAppsAreSplitIntoAddedAndSystem) {
  ListInstalledAppsTool tool(workspace);
  struct Case {
    std::vector<MacApp> installed;
    std::string digest;
    std::string detail;
  };
  const std::vector<Case> cases{
      {{}, "0 apps are installed: 0 apps added by the user and 0 that came with macOS.", ""},
      {{installedApp("Arc", false), installedApp("Calculator"), installedApp("Slack", false)},
       "3 apps are installed: 2 apps added by the user and 1 that came with macOS.",
       "Added by the user: Arc, Slack\nPart of macOS: Calculator"},
      {{installedApp("Calculator")}, "1 app is installed: 0 apps added by the user and 1 that came with macOS.",
       "Part of macOS: Calculator"},
      {{installedApp("Arc", false)}, "1 app is installed: 1 app added by the user and 0 that came with macOS.",
       "Added by the user: Arc"},
  };
  for (const auto& c : cases) {
    workspace->installed = c.installed;
    const ToolResult result = tool.run(call("list_installed_apps"), context(), stop.get_token());
    EXPECT_EQ(result.digest, c.digest);
    EXPECT_EQ(result.detail, c.detail);
    EXPECT_TRUE(tool.plan(call("list_installed_apps"), context(), stop.get_token()).empty());
  }
}

TEST_F(AppToolsTest, OpeningAnAppLaunchesItOrBringsItToTheFront) {
  OpenAppTool tool(workspace);
  workspace->installed = {installedApp("Safari"), installedApp("Mail")};
  workspace->running = {runningApp("Mail", 5)};
  struct Case {
    std::string name;
    std::string summary;
    std::string digest;
  };
  for (const Case& c : std::vector<Case>{{"safari", "Open Safari", "Opened Safari."},
                                         {"Mail", "Bring Mail to the front", "Brought Mail to the front."}}) {
    const auto planned = tool.plan(call("open_app", {{"app", c.name}}), context(), stop.get_token());
    ASSERT_EQ(planned.size(), 1u);
    EXPECT_EQ(planned[0].kind, Change::Kind::launched);
    EXPECT_EQ(planned[0].summary, c.summary);
    const ToolResult result = tool.run(call("open_app", {{"app", c.name}}), context(), stop.get_token());
    EXPECT_EQ(result.digest, c.digest);
    EXPECT_EQ(result.changes.at(0).summary, c.digest.substr(0, c.digest.size() - 1));
    EXPECT_TRUE(result.undo.empty());
  }
  EXPECT_EQ(workspace->opened.size(), 2u);
  EXPECT_EQ(failureOf([&] { tool.plan(call("open_app"), context(), stop.get_token()); }),
            ToolFailure(Kind::invalid, "open_app needs app. app: The app's name, e.g. Safari."));
  EXPECT_EQ(failureOf([&] { tool.run(call("open_app", {{"app", "Zebra"}}), context(), stop.get_token()); }).message,
            "No app named \"Zebra\" was found. Use list_installed_apps to see the names of the apps on this Mac.");
  workspace->openError = ENOENT;
  EXPECT_EQ(failureOf([&] { tool.run(call("open_app", {{"app", "Safari"}}), context(), stop.get_token()); }).kind,
            Kind::notFound);
}

TEST_F(AppToolsTest, QuittingAskPolitelyAndRefusesTheDesktopAndItself) {
  QuitAppTool tool(workspace);
  MacApp shell = runningApp("GNOME Shell", 3);
  shell.bundleIdentifier = "ORG.gnome.Shell.desktop";
  workspace->running = {runningApp("Safari", 1), runningApp("Pages", 2), shell, runningApp("Ostrin", ::getpid())};
  workspace->staysOpen = {"Pages"};
  const ToolResult result = tool.run(call("quit_app", {{"app", "safari"}}), context(), stop.get_token());
  EXPECT_EQ(result.digest, "Quit Safari.");
  EXPECT_EQ(result.changes.at(0).kind, Change::Kind::quit);
  struct Case {
    std::string name;
    ToolFailure expected;
  };
  const std::vector<Case> cases{
      {"Pages",
       {Kind::precondition, "Pages was asked to quit but is still open. It is probably asking the user about unsaved "
                            "changes. Tell the user; do not try again."}},
      {"GNOME Shell",
       {Kind::refused, "GNOME Shell is part of macOS and is not quit by Ostrin. Close its windows instead, or tell the "
                       "user."}},
      {"Ostrin",
       {Kind::refused, "Ostrin is the app doing this work, so it does not quit itself. Tell the user to quit it from "
                       "its menu."}},
      {"Numbers",
       {Kind::notFound, "No app named \"Numbers\" was found. It may not be open. The open apps are: GNOME Shell, "
                        "Ostrin and Pages."}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(failureOf([&] { tool.run(call("quit_app", {{"app", c.name}}), context(), stop.get_token()); }), c.expected)
        << c.name;
  }
  workspace->running.clear();
  EXPECT_EQ(failureOf([&] { tool.plan(call("quit_app", {{"app", "Pages"}}), context(), stop.get_token()); }).message,
            "No app named \"Pages\" was found. It may not be open. No apps are open.");
}

TEST_F(AppToolsTest, QuittingSeveralAppsReportsThoseStillOpen) {
  QuitAppsTool tool(workspace);
  const auto reset = [&] {
    MacApp finder = runningApp("Files", 4);
    finder.bundleIdentifier = "org.gnome.Nautilus.desktop";
    workspace->running = {runningApp("Safari", 1), runningApp("Mail", 2), runningApp("Pages", 3), finder};
    workspace->quit.clear();
  };
  reset();
  EXPECT_EQ(tool.plan(call("quit_apps", {{"apps", JSONValue::Array{"Safari", "safari"}}}), context(), stop.get_token())
                .size(),
            1u);
  workspace->staysOpen = {"Pages"};
  ToolResult result =
      tool.run(call("quit_apps", {{"apps", JSONValue::Array{"Safari", "Mail", "Pages"}}}), context(), stop.get_token());
  EXPECT_EQ(result.digest, "Quit Safari and Mail. Pages is still open: it's probably asking about unsaved work.");
  EXPECT_EQ(result.changes.size(), 2u);

  reset();
  EXPECT_EQ(failureOf([&] {
              tool.run(call("quit_apps", {{"apps", JSONValue::Array{"Pages"}}}), context(), stop.get_token());
            }).message,
            "Pages were asked to quit but are still open. They are probably asking the user about unsaved changes. "
            "Tell the user; do not try again.");
  reset();
  EXPECT_EQ(failureOf([&] {
              tool.run(call("quit_apps", {{"apps", JSONValue::Array{"Files", "Safari"}}}), context(), stop.get_token());
            }),
            ToolFailure(Kind::refused, "Files is part of macOS and is not quit by Ostrin."));
  EXPECT_TRUE(workspace->quit.empty());
  EXPECT_EQ(tool.spec().cues, (std::vector<std::string>{"all", "everything", "every"}));
}

TEST_F(AppToolsTest, FilesOpenInTheirAppOnlyWhenTheyMayBeHandedOver) {
  OpenFileWithAppTool tool(workspace);
  workspace->installed = {installedApp("Text Editor"), installedApp("Preview")};
  workspace->defaults = {{"txt", installedApp("Text Editor").location}};
  tree.file("Documents/notes.txt", "hi");
  tree.file("Downloads/page.html", "<p>");
  tree.file("Downloads/install.sh", "echo");
  tree.file("Downloads/setup.flatpakref", "x");
  tree.file("Downloads/libz.so.1", "x");
  const std::string tool_ = tree.file("Downloads/tool", "x");
  ::chmod(tool_.c_str(), 0755);
  tree.file("Downloads/data.xyz", "x");
  tree.file("Downloads/README", "x");
  tree.link("Documents/link.txt", tree / "Documents/notes.txt");

  const auto planned =
      tool.plan(call("open_file_with_app", {{"path", "Documents/notes.txt"}}), context(), stop.get_token());
  EXPECT_EQ(planned.at(0).summary, "Open Documents/notes.txt in Text Editor");
  const ToolResult result =
      tool.run(call("open_file_with_app", {{"path", "Documents/notes.txt"}}), context(), stop.get_token());
  EXPECT_EQ(result.digest, "Opened Documents/notes.txt in Text Editor.");
  ASSERT_EQ(workspace->openedFiles.size(), 1u);
  EXPECT_EQ(workspace->openedFiles[0].second, installedApp("Text Editor").location);

  const std::string program = " is a program or a script, not a document: opening it would run it. Ostrin does not "
                              "start programs it finds in folders. Tell the user; reveal_in_finder shows where it is.";
  struct Case {
    JSONValue::Object arguments;
    Kind kind;
    std::string message;
  };
  const std::vector<Case> cases{
      {{{"path", "Downloads/install.sh"}, {"app", "Text Editor"}}, Kind::refused, "Downloads/install.sh" + program},
      {{{"path", "Downloads/setup.flatpakref"}}, Kind::refused, "Downloads/setup.flatpakref" + program},
      {{{"path", "Downloads/libz.so.1"}}, Kind::refused, "Downloads/libz.so.1" + program},
      {{{"path", "Downloads/tool"}}, Kind::refused, "Downloads/tool" + program},
      {{{"path", "Downloads/page.html"}},
       Kind::refused,
       "Downloads/page.html is a web page or a link to one. Opening it would make an app load a web address, a "
       "request Ostrin caused that no network ledger shows, so it was not opened. Tell the user they can open it "
       "themselves; reveal_in_finder shows where it is."},
      {{{"path", "Documents/link.txt"}},
       Kind::refused,
       "Documents/link.txt is a link to another item, not a document, so it was not opened. Tell the user; "
       "reveal_in_finder shows where it is."},
      {{{"path", "Downloads/data.xyz"}},
       Kind::precondition,
       "No app on this Mac opens .xyz files yet, so data.xyz wasn't opened. Say which app to open it with, like "
       "\u201Copen data.xyz in TextEdit\u201D."},
      {{{"path", "Downloads/README"}},
       Kind::precondition,
       "No app on this Mac opens README yet, so README wasn't opened. Say which app to open it with, like \u201Copen "
       "README in TextEdit\u201D."},
      {{}, Kind::invalid,
       "open_file_with_app needs path. path: The file to open, as a path ending in its file name, e.g. "
       "Documents/notes.txt."},
  };
  for (const auto& c : cases) {
    const ToolFailure failure =
        failureOf([&] { tool.run(call("open_file_with_app", c.arguments), context(), stop.get_token()); });
    EXPECT_EQ(failure.kind, c.kind) << c.message;
    EXPECT_EQ(failure.message, c.message);
  }
  const ToolFailure folder =
      failureOf([&] { tool.plan(call("open_file_with_app", {{"path", "Documents"}}), context(), stop.get_token()); });
  EXPECT_EQ(folder.kind, Kind::invalid);
  EXPECT_TRUE(folder.message.starts_with("Documents is a folder, not a file. ")) << folder.message;
  EXPECT_EQ(workspace->openedFiles.size(), 1u);
}

}  // namespace
}  // namespace ostrin::tools
