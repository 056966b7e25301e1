#include "CaughtFailure.hpp"
#include "FileTree.hpp"
#include "MadeApps.hpp"
#include "OstrinTools/MacControl/SettingsPane.hpp"

#include <gtest/gtest.h>

namespace ostrin::tools {
namespace {

// A workspace whose settings app opens the panes it lists, and remembers them.
class PaneWorkspace final : public MadeWorkspace {
 public:
  std::optional<std::set<std::string>> present;
  bool opensLinks = true;
  std::vector<std::string> opened;

  std::optional<std::string> defaultAppForLink(const std::string&) override {
    if (!opensLinks) return std::nullopt;
    return "/usr/share/applications/org.gnome.Settings.desktop";
  }
  void openSettingsLink(const std::string& link) override { opened.push_back(link); }
  std::optional<std::set<std::string>> settingsPaneIdentifiers() override { return present; }
};

TEST(SettingsPane, NamesFindTheirPane) {
  struct PaneCase {
    std::string name;
    std::optional<std::string> title;
  };
  const PaneCase cases[] = {
      {"Wi-Fi", "Wi-Fi"},
      {"wifi", "Wi-Fi"},
      {"WiFi settings", "Wi-Fi"},
      {"  wireless\t", "Wi-Fi"},
      {"Privacy and Security", "Privacy & Security"},
      {"privacy & security preferences", "Privacy & Security"},
      {"privacy", "Privacy & Security"},
      {"Accessibility", "Accessibility"},
      {"accessibility permission", "Accessibility access"},
      {"Desktop and Dock", "Desktop & Dock"},
      {"Stage Manager", "Desktop & Dock"},
      {"sound pane settings", "Sound"},
      {"sound settings pane", std::nullopt},
      {"Teleporter", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto pane = SettingsPane::named(c.name);
    EXPECT_EQ(pane ? std::optional(pane->title) : std::nullopt, c.title) << c.name;
  }
  EXPECT_EQ(SettingsPane::all().size(), 42U);
  EXPECT_EQ(SettingsPane::named("Full Disk Access")->link(),
            "x-apple.systempreferences:com.apple.settings.PrivacySecurity.extension?Privacy_AllFiles");
}

TEST(OpenSettingsPaneTool, OpensAKnownPaneWithoutUndo) {
  FileTree tree;
  auto workspace = std::make_shared<PaneWorkspace>();
  OpenSettingsPaneTool tool(workspace);
  const ToolContext context{UUID::random(), tree.scope()};
  const auto result = tool.run(ToolCall{"open_settings_pane", {{"pane", "sound"}}}, context, {});
  EXPECT_EQ(result.digest, "Opened Sound in System Settings. The user makes the change there.");
  EXPECT_EQ(workspace->opened, std::vector<std::string>{"x-apple.systempreferences:com.apple.Sound-Settings.extension"});
  EXPECT_TRUE(result.undo.empty());
  EXPECT_EQ(result.changes.at(0).kind, Change::Kind::opened);
  EXPECT_EQ(result.changes.at(0).summary, "Opened Sound in System Settings");
}

TEST(OpenSettingsPaneTool, RefusesPanesItCannotOpen) {
  FileTree tree;
  auto workspace = std::make_shared<PaneWorkspace>();
  OpenSettingsPaneTool tool(workspace);
  const ToolContext context{UUID::random(), tree.scope()};
  const auto unknown = failureOf([&] { tool.plan(ToolCall{"open_settings_pane", {{"pane", " Teleporter "}}}, context, {}); });
  EXPECT_EQ(unknown.kind, ToolFailure::Kind::notFound);
  EXPECT_TRUE(unknown.message.starts_with("\" Teleporter \" is not a Settings pane Ostrin knows. The panes are: Wi-Fi, "));
  EXPECT_TRUE(unknown.message.ends_with(", Time Machine, Startup Disk."));
  EXPECT_EQ(failureOf([&] { tool.plan(ToolCall{"open_settings_pane", {}}, context, {}); }).message,
            "open_settings_pane needs pane. pane: The pane's name, e.g. Wi-Fi, Bluetooth, Displays, Sound, Battery or "
            "Privacy.");

  workspace->present = std::set<std::string>{"com.apple.Sound-Settings.extension"};
  EXPECT_EQ(failureOf([&] { tool.plan(ToolCall{"open_settings_pane", {{"pane", "Siri"}}}, context, {}); }),
            ToolFailure(ToolFailure::Kind::precondition,
                        "This version of macOS has no Siri pane where Ostrin expects it. Tell the user to open System "
                        "Settings and look for it there."));
  workspace->opensLinks = false;
  EXPECT_EQ(failureOf([&] { tool.plan(ToolCall{"open_settings_pane", {{"pane", "Sound"}}}, context, {}); }),
            ToolFailure(ToolFailure::Kind::precondition,
                        "Nothing on this Mac opens System Settings links, so Sound cannot be opened. Tell the user to "
                        "open System Settings."));
}

}  // namespace
}  // namespace ostrin::tools
