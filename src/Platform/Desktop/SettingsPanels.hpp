#pragma once
// The panels of the desktop's Settings app (GNOME's) that stand for the
// panes of System Settings, as a fixed table: a pane's link names its
// identifier and section, never a word of the person's, and the panel opens
// with a fixed argument vector.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::platform {

// The panel for a pane's identifier and section; none where this desktop
// has no counterpart.
std::optional<std::string> settingsPanelFor(std::string_view identifier, std::optional<std::string_view> anchor);

// The identifiers of the table, in its order.
std::vector<std::string> settingsPanelIdentifiers();

// /usr/bin/gnome-control-center and the panel.
std::vector<std::string> settingsPanelArguments(std::string_view panel);

// The Settings app is installed.
bool settingsAppHere();
// The panels whose entries ("gnome-<panel>-panel.desktop") lie in the
// applications folder.
std::set<std::string> installedPanels(const std::string& applications);

}  // namespace ostrin::platform
