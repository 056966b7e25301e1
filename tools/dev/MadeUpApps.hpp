#pragma once
// The made-up apps that `--apps FILE` gives the harness, so that app requests
// and tools run the same way on any machine, with or without a desktop. The
// file is a JSON list of apps, each an object: "name" (required), "id" (its
// desktop-file id), "system" (came with the system), "running", "front",
// "hidden" (a running app's window state), "opens" (file endings it opens by
// default) and "staysOpen" (a running app that stays open when asked to
// quit). Opening and quitting change nothing beyond this one run; no link is
// opened.

#include "OstrinTools/Workspace/MacWorkspace.hpp"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace ostrin::dev {

class MadeUpApps : public tools::MacWorkspace {
 public:
  // The apps of the file. Throws std::runtime_error with a sentence when the
  // file cannot be read or is not such a list.
  static std::shared_ptr<MadeUpApps> read(const std::string& path);

  std::vector<tools::MacApp> runningApps() override;
  std::vector<tools::MacApp> installedApps() override;
  void openApp(const std::string& location) override;
  void openFile(const std::string& file, const std::optional<std::string>& app) override;
  std::optional<std::string> defaultAppForFile(const std::string& file) override;
  bool reveal(const std::vector<Location>& items) override;
  bool quitApp(const tools::MacApp& app) override;
  std::vector<tools::MacApp> findApps(std::string_view words) override;
  // Made-up apps open no links and have no settings panes.
  std::optional<std::string> defaultAppForLink(const std::string& link) override;
  void openSettingsLink(const std::string& link) override;
  std::optional<std::set<std::string>> settingsPaneIdentifiers() override;

 private:
  std::vector<tools::MacApp> installed_;
  std::vector<tools::MacApp> running_;
  // A file ending, lower-cased, to the location of the app that opens it.
  std::map<std::string, std::string> opens_;
  std::set<std::string> staysOpen_;
};

}  // namespace ostrin::dev
