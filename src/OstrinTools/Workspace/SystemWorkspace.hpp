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
  std::optional<std::string> defaultAppForLink(const std::string& link) override;
  // There are no System Settings, Maps or Safari search here: their links
  // are refused, those of other kinds with the sentence of the operation.
  void openSettingsLink(const std::string& link) override;
  // None: this desktop has no System Settings panes.
  std::optional<std::set<std::string>> settingsPaneIdentifiers() override;
  void openMapsLink(const std::string& link) override;
  void openWebPage(const std::string& link) override;
  void openWebSearch(const std::string& link) override;
  void openSupportMail(const std::string& link) override;

 private:
  std::string home_;
};

// The kinds of link the workspace opens, each through its own operation.
enum class LinkKind { settings, maps, webPage, webSearch, supportMail };

// Why the operation for the kind refuses the link, as a whole sentence; none
// when the link is of that kind. Schemes are compared in lower case; a link
// without a scheme is refused by every kind.
std::optional<std::string> linkRefusal(LinkKind kind, std::string_view link);

// The words a search by name starts from: without ", *, \ and ', trimmed of
// spaces and tabs.
std::string cleanedSearchWords(std::string_view words);

// The installed apps whose folded name begins with the folded words, in the
// list's order, at most 20; none when the cleaned words have fewer than 2 characters.
std::vector<MacApp> appsBeginningWith(const std::vector<MacApp>& installed, std::string_view words);

}  // namespace ostrin::tools
