#include "Platform/Desktop/SettingsPanels.hpp"

#include "Platform/Files/FolderEntries.hpp"

#include <unistd.h>

#include <array>

namespace ostrin::platform {
namespace {

constexpr const char* settingsAppPath = "/usr/bin/gnome-control-center";

struct PanelRow {
  std::string_view identifier;
  std::string_view anchor;
  std::string_view panel;
};

constexpr std::array<PanelRow, 24> panelRows{{
    {"com.apple.wifi-settings-extension", "", "wifi"},
    {"com.apple.BluetoothSettings", "", "bluetooth"},
    {"com.apple.Network-Settings.extension", "", "network"},
    {"com.apple.NetworkExtensionSettingsUI.NESettingsUIExtension", "", "network"},
    {"com.apple.Battery-Settings.extension", "", "power"},
    {"com.apple.SystemProfiler.AboutExtension", "", "info-overview"},
    {"com.apple.Accessibility-Settings.extension", "", "universal-access"},
    {"com.apple.Appearance-Settings.extension", "", "background"},
    {"com.apple.Desktop-Settings.extension", "", "multitasking"},
    {"com.apple.Displays-Settings.extension", "", "display"},
    {"com.apple.Wallpaper-Settings.extension", "", "background"},
    {"com.apple.Spotlight-Settings.extension", "", "search"},
    {"com.apple.Notifications-Settings.extension", "", "notifications"},
    {"com.apple.Sound-Settings.extension", "", "sound"},
    {"com.apple.Lock-Screen-Settings.extension", "", "screen"},
    {"com.apple.Users-Groups-Settings.extension", "", "user-accounts"},
    {"com.apple.Internet-Accounts-Settings.extension", "", "online-accounts"},
    {"com.apple.Keyboard-Settings.extension", "", "keyboard"},
    {"com.apple.Mouse-Settings.extension", "", "mouse"},
    {"com.apple.Trackpad-Settings.extension", "", "mouse"},
    {"com.apple.Print-Scan-Settings.extension", "", "printers"},
    {"com.apple.Sharing-Settings.extension", "", "sharing"},
    {"com.apple.Date-Time-Settings.extension", "", "datetime"},
    {"com.apple.Localization-Settings.extension", "", "region"},
}};

}  // namespace

std::optional<std::string> settingsPanelFor(std::string_view identifier, std::optional<std::string_view> anchor) {
  for (const auto& row : panelRows) {
    if (row.identifier == identifier && row.anchor == anchor.value_or("")) return std::string(row.panel);
  }
  return std::nullopt;
}

std::vector<std::string> settingsPanelIdentifiers() {
  std::vector<std::string> identifiers;
  for (const auto& row : panelRows) identifiers.emplace_back(row.identifier);
  return identifiers;
}

std::vector<std::string> settingsPanelArguments(std::string_view panel) {
  return {settingsAppPath, std::string(panel)};
}

bool settingsAppHere() { return ::access(settingsAppPath, X_OK) == 0; }

std::set<std::string> installedPanels(const std::string& applications) {
  std::set<std::string> panels;
  for (const auto& name : folderEntries(applications).value_or(std::vector<std::string>())) {
    constexpr std::string_view prefix = "gnome-";
    constexpr std::string_view suffix = "-panel.desktop";
    if (name.size() > prefix.size() + suffix.size() && name.starts_with(prefix) && name.ends_with(suffix)) {
      panels.insert(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
    }
  }
  return panels;
}

}  // namespace ostrin::platform
