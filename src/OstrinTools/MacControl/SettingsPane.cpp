#include "OstrinTools/MacControl/SettingsPane.hpp"

#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Catalog/Arguments.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace ostrin::tools {
namespace {

std::vector<SettingsPane> makePanes() {
  const std::string privacy = "com.apple.settings.PrivacySecurity.extension";
  return {
      {"Wi-Fi", "com.apple.wifi-settings-extension", std::nullopt, {"wifi", "wireless"}},
      {"Bluetooth", "com.apple.BluetoothSettings", std::nullopt, {}},
      {"Network", "com.apple.Network-Settings.extension", std::nullopt, {"ethernet", "internet"}},
      {"VPN", "com.apple.NetworkExtensionSettingsUI.NESettingsUIExtension", std::nullopt, {}},
      {"Battery", "com.apple.Battery-Settings.extension", std::nullopt, {"energy", "energy saver", "power"}},
      {"General", "com.apple.systempreferences.GeneralSettings", std::nullopt, {}},
      {"About", "com.apple.SystemProfiler.AboutExtension", std::nullopt, {"about this mac"}},
      {"Software Update", "com.apple.Software-Update-Settings.extension", std::nullopt, {"update", "updates"}},
      {"Storage", "com.apple.settings.Storage", std::nullopt, {"disk space"}},
      {"Accessibility", "com.apple.Accessibility-Settings.extension", std::nullopt, {}},
      {"Appearance", "com.apple.Appearance-Settings.extension", std::nullopt, {"dark mode", "light mode", "theme"}},
      {"Control Center", "com.apple.ControlCenter-Settings.extension", std::nullopt, {"control centre"}},
      {"Desktop & Dock", "com.apple.Desktop-Settings.extension", std::nullopt, {"dock", "desktop", "stage manager"}},
      {"Displays",
       "com.apple.Displays-Settings.extension",
       std::nullopt,
       {"display", "screen", "monitor", "brightness", "resolution"}},
      {"Wallpaper", "com.apple.Wallpaper-Settings.extension", std::nullopt, {}},
      {"Siri",
       "com.apple.Siri-Settings.extension",
       std::nullopt,
       {"apple intelligence", "apple intelligence and siri"}},
      {"Spotlight", "com.apple.Spotlight-Settings.extension", std::nullopt, {}},
      {"Notifications", "com.apple.Notifications-Settings.extension", std::nullopt, {}},
      {"Sound", "com.apple.Sound-Settings.extension", std::nullopt, {"volume", "audio", "speakers"}},
      {"Focus", "com.apple.Focus-Settings.extension", std::nullopt, {"do not disturb"}},
      {"Screen Time", "com.apple.Screen-Time-Settings.extension", std::nullopt, {}},
      {"Lock Screen", "com.apple.Lock-Screen-Settings.extension", std::nullopt, {}},
      {"Privacy & Security", privacy, std::nullopt, {"privacy", "security"}},
      {"Accessibility access",
       privacy,
       "Privacy_Accessibility",
       {"accessibility permission", "privacy accessibility"}},
      {"Screen Recording access",
       privacy,
       "Privacy_ScreenCapture",
       {"screen recording", "screen recording permission"}},
      {"Automation access", privacy, "Privacy_Automation", {"automation", "automation permission"}},
      {"Full Disk Access", privacy, "Privacy_AllFiles", {"full disk access permission", "disk access"}},
      {"Touch ID & Password",
       "com.apple.Touch-ID-Settings.extension",
       std::nullopt,
       {"touch id", "password", "login password"}},
      {"Users & Groups", "com.apple.Users-Groups-Settings.extension", std::nullopt, {"users", "accounts"}},
      {"Internet Accounts", "com.apple.Internet-Accounts-Settings.extension", std::nullopt, {}},
      {"Apple Account", "com.apple.systempreferences.AppleIDSettings", std::nullopt, {"apple id", "icloud"}},
      {"Keyboard", "com.apple.Keyboard-Settings.extension", std::nullopt, {}},
      {"Mouse", "com.apple.Mouse-Settings.extension", std::nullopt, {}},
      {"Trackpad", "com.apple.Trackpad-Settings.extension", std::nullopt, {}},
      {"Printers & Scanners",
       "com.apple.Print-Scan-Settings.extension",
       std::nullopt,
       {"printers", "printer", "scanners"}},
      {"Sharing", "com.apple.Sharing-Settings.extension", std::nullopt, {}},
      {"AirDrop & Handoff", "com.apple.AirDrop-Handoff-Settings.extension", std::nullopt, {"airdrop", "handoff"}},
      {"Date & Time", "com.apple.Date-Time-Settings.extension", std::nullopt, {"time", "clock", "time zone"}},
      {"Language & Region", "com.apple.Localization-Settings.extension", std::nullopt, {"language", "region"}},
      {"Login Items",
       "com.apple.LoginItems-Settings.extension",
       std::nullopt,
       {"login items and extensions", "startup items"}},
      {"Time Machine", "com.apple.Time-Machine-Settings.extension", std::nullopt, {"backup", "backups"}},
      {"Startup Disk", "com.apple.Startup-Disk-Settings.extension", std::nullopt, {}},
  };
}

// The letters and digits of a text, the key names are compared by.
std::string paneKey(const std::string& text) {
  const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
  icu::UnicodeString kept;
  for (std::int32_t i = 0; i < unicode.length();) {
    const UChar32 c = unicode.char32At(i);
    if (u_isalnum(c)) kept.append(c);
    i += U16_LENGTH(c);
  }
  std::string key;
  kept.toUTF8String(key);
  return key;
}

std::string foldedPaneName(const std::string& name) {
  std::string folded = Arguments::foldedName(name);
  std::string replaced;
  for (const char c : folded) {
    if (c == '&') {
      replaced += "and";
    } else {
      replaced += c;
    }
  }
  return replaced;
}

ToolSpec openPaneSpec() {
  return ToolSpec("open_settings_pane", "system",
                  "Open System Settings at one pane, for the user to change the setting there.",
                  "Open System Settings",
                  {ToolParameter{"pane", "The pane's name, e.g. Wi-Fi, Bluetooth, Displays, Sound, Battery or Privacy",
                                 ParameterRole::text, false, false, false, {}}},
                  {Effect::controls}, RiskTier::reversibleWrite, Provenance::personal, false);
}

Change openedChange(const SettingsPane& pane, std::string summary) {
  Change change;
  change.id = UUID::random();
  change.kind = Change::Kind::opened;
  change.path = pane.link();
  change.summary = std::move(summary);
  return change;
}

}  // namespace

const std::vector<SettingsPane>& SettingsPane::all() {
  static const std::vector<SettingsPane> panes = makePanes();
  return panes;
}

std::optional<SettingsPane> SettingsPane::named(const std::string& name) {
  std::string text = foldedPaneName(name);
  const auto first = text.find_first_not_of(" \t");
  const auto last = text.find_last_not_of(" \t");
  text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
  for (const char* ending : {" settings", " pane", " preferences"}) {
    if (text.ends_with(ending)) text.resize(text.size() - std::string_view(ending).size());
  }
  const std::string key = paneKey(text);
  if (key.empty()) return std::nullopt;
  for (const auto& pane : all()) {
    if (paneKey(foldedPaneName(pane.title)) == key) return pane;
    for (const auto& alias : pane.aliases) {
      if (paneKey(alias) == key) return pane;
    }
  }
  return std::nullopt;
}

std::string SettingsPane::link() const {
  return "x-apple.systempreferences:" + identifier + (anchor ? "?" + *anchor : std::string());
}

OpenSettingsPaneTool::OpenSettingsPaneTool(std::shared_ptr<MacWorkspace> workspace)
    : spec_(openPaneSpec()), workspace_(std::move(workspace)) {}

OpenSettingsPaneTool::~OpenSettingsPaneTool() = default;

SettingsPane OpenSettingsPaneTool::resolve(const ToolCall& call) const {
  const Arguments arguments(call, spec_);
  const auto name = arguments.text("pane");
  if (!name) {
    throw ToolFailure(ToolFailure::Kind::invalid, spec_.name + " needs pane. " + arguments.describeParameter("pane"));
  }
  const auto pane = SettingsPane::named(*name);
  if (!pane) {
    std::string titles;
    for (const auto& known : SettingsPane::all()) titles += (titles.empty() ? "" : ", ") + known.title;
    const auto* given = arguments.values.find("pane") != arguments.values.end()
                            ? arguments.values.find("pane")->second.stringValue()
                            : nullptr;
    throw ToolFailure(ToolFailure::Kind::notFound, "\"" + (given ? *given : *name) +
                                                       "\" is not a Settings pane Ostrin knows. The panes are: " +
                                                       titles + ".");
  }
  if (!workspace_) {
    throw ToolFailure(ToolFailure::Kind::precondition, "Nothing on this Mac opens System Settings links, so " +
                                                           pane->title + " cannot be opened. Tell the user to open "
                                                                         "System Settings.");
  }
  if (const auto present = workspace_->settingsPaneIdentifiers(); present && !present->contains(pane->identifier)) {
    throw ToolFailure(ToolFailure::Kind::precondition,
                      "This version of macOS has no " + pane->title +
                          " pane where Ostrin expects it. Tell the user to open System Settings and look for it "
                          "there.");
  }
  if (!workspace_->defaultAppForLink(pane->link())) {
    throw ToolFailure(ToolFailure::Kind::precondition, "Nothing on this Mac opens System Settings links, so " +
                                                           pane->title + " cannot be opened. Tell the user to open "
                                                                         "System Settings.");
  }
  return *pane;
}

std::vector<Change> OpenSettingsPaneTool::plan(const ToolCall& call, const ToolContext&, std::stop_token) {
  const SettingsPane pane = resolve(call);
  return {openedChange(pane, "Open " + pane.title + " in System Settings")};
}

ToolResult OpenSettingsPaneTool::run(const ToolCall& call, const ToolContext&, std::stop_token) {
  const SettingsPane pane = resolve(call);
  try {
    workspace_->openSettingsLink(pane.link());
  } catch (const std::exception& error) {
    throw toolFailure(error, "open " + pane.title + " in System Settings");
  }
  ToolResult result;
  result.digest = "Opened " + pane.title + " in System Settings. The user makes the change there.";
  result.changes.push_back(openedChange(pane, "Opened " + pane.title + " in System Settings"));
  return result;
}

}  // namespace ostrin::tools
