#pragma once
// A workspace of made-up apps for the app tools' tests: lists of installed
// and running apps the test fills, the apps' locations that open files, and a
// record of what was opened and quit. Quitting ends an app unless the test
// marks it as one that stays open.

#include "OstrinTools/Workspace/MacWorkspace.hpp"

#include <algorithm>
#include <cerrno>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace ostrin::tools {

// An installed app: its entry under the system's folder, or the person's.
inline MacApp installedApp(const std::string& name, bool isSystem = true, std::optional<std::string> id = std::nullopt) {
  MacApp app;
  app.name = name;
  std::string file = name;
  std::replace(file.begin(), file.end(), ' ', '-');
  app.bundleIdentifier = id ? *id : "org.example." + file + ".desktop";
  app.location = (isSystem ? "/usr/share/applications/" : "/home/ana/.local/share/applications/") + file + ".desktop";
  app.isSystem = isSystem;
  return app;
}

// The same app running as a process.
inline MacApp runningApp(const std::string& name, std::int32_t pid, std::optional<bool> front = false,
                         std::optional<bool> hidden = false) {
  MacApp app = installedApp(name);
  app.processIdentifier = pid;
  app.isFrontmost = front;
  app.isHidden = hidden;
  return app;
}

class MadeWorkspace : public MacWorkspace {
 public:
  std::vector<MacApp> running;
  std::vector<MacApp> installed;
  // File endings to the location of the app that opens them by default.
  std::map<std::string, std::string> defaults;
  // Names of running apps that stay open when asked to quit.
  std::set<std::string> staysOpen;
  bool polite = true;
  // An error number the next open fails with; 0 for none.
  int openError = 0;

  std::vector<std::string> opened;
  std::vector<std::pair<std::string, std::optional<std::string>>> openedFiles;
  std::vector<std::string> quit;

  std::vector<MacApp> runningApps() override { return running; }
  std::vector<MacApp> installedApps() override { return installed; }
  void openApp(const std::string& location) override {
    if (openError != 0) throw std::system_error(openError, std::generic_category(), location);
    opened.push_back(location);
  }
  void openFile(const std::string& file, const std::optional<std::string>& app) override {
    if (openError != 0) throw std::system_error(openError, std::generic_category(), file);
    openedFiles.emplace_back(file, app);
  }
  std::optional<std::string> defaultAppForFile(const std::string& file) override {
    const auto dot = file.rfind('.');
    if (dot == std::string::npos || file.find('/', dot) != std::string::npos) return std::nullopt;
    const auto found = defaults.find(file.substr(dot + 1));
    if (found == defaults.end()) return std::nullopt;
    return found->second;
  }
  bool reveal(const std::vector<Location>&) override { return false; }
  bool quitApp(const MacApp& app) override {
    quit.push_back(app.name);
    if (staysOpen.contains(app.name)) return false;
    std::erase(running, app);
    return true;
  }
  bool quitsPolitely() const override { return polite; }
  std::optional<std::string> defaultAppForLink(const std::string&) override { return std::nullopt; }
  void openSettingsLink(const std::string&) override {
    throw WorkspaceRefusal(WorkspaceRefusal::Code::unsupportedScheme, std::nullopt);
  }
  std::optional<std::set<std::string>> settingsPaneIdentifiers() override { return std::nullopt; }
};

}  // namespace ostrin::tools
