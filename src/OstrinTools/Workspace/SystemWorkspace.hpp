#pragma once
// The live workspace of this computer: installed apps are the desktop entries
// of the XDG data folders, running apps the person's processes of those
// entries, apps and files are opened by launching the entry's program (never
// through a shell), the default app of a file comes from shared-mime-info and
// mimeapps.list, and items are shown by the desktop's file manager over the
// session bus. An app is quit by asking the X11 window manager to close its
// windows, then waiting up to 3 seconds for it to end; without an X11 session
// there is no polite quit, so none is offered, and nothing is ever ended by a
// signal. Nothing is cached: every call reads the system afresh.

#include "OstrinTools/Workspace/MacWorkspace.hpp"

#include <string>

namespace ostrin::tools {

class SystemWorkspace : public MacWorkspace {
 public:
  // The person's home folder, under which their own apps and settings lie.
  explicit SystemWorkspace(std::string home);
  ~SystemWorkspace() override;

  std::vector<MacApp> runningApps() override;
  std::vector<MacApp> installedApps() override;
  void openApp(const std::string& location) override;
  void openFile(const std::string& file, const std::optional<std::string>& app) override;
  std::optional<std::string> defaultAppForFile(const std::string& file) override;
  std::vector<std::string> appsForFile(const std::string& file) override;
  bool reveal(const std::vector<Location>& items) override;
  bool quitApp(const MacApp& app) override;
  bool quitsPolitely() const override;
  std::vector<MacApp> findApps(std::string_view words) override;

 private:
  std::string home_;
};

// The words a search by name starts from: without ", *, \ and ', trimmed of
// spaces and tabs.
std::string cleanedSearchWords(std::string_view words);

// The installed apps whose folded name begins with the folded words, in the
// list's order, at most 20; none when the cleaned words have fewer than 2 characters.
std::vector<MacApp> appsBeginningWith(const std::vector<MacApp>& installed, std::string_view words);

}  // namespace ostrin::tools
