#pragma once
// The one interface through which tools reach the computer's apps, files and
// desktop: apps listed, found, opened and quit, files opened in their app,
// items shown in the file manager. The live system and the sandbox each give
// one. The lists never fail (an empty list, an absent value or false stands
// for nothing found or not done); the operations that open something throw
// the system's error (std::system_error) when the system refused.

#include "OstrinTools/Workspace/MacApp.hpp"

#include <exception>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::tools {

// What a workspace throws for a link of a kind the operation does not open,
// or for a change it cannot make at all.
class WorkspaceRefusal : public std::exception {
 public:
  enum class Code { unsupportedScheme, featureUnsupported };

  WorkspaceRefusal(Code code, std::optional<std::string> reason);
  ~WorkspaceRefusal() override;
  // The reason, or a plain sentence for the code when there is none.
  const char* what() const noexcept override;

  Code code;
  // A whole sentence that says what the operation opens.
  std::optional<std::string> reason;

 private:
  std::string text_;
};

class MacWorkspace {
 public:
  // An item to show: its path, and whether it is a folder.
  struct Location {
    std::string path;
    bool isFolder = false;
    bool operator==(const Location&) const = default;
  };

  virtual ~MacWorkspace();

  // The apps running now, each with its process identifier, in no promised order.
  virtual std::vector<MacApp> runningApps() = 0;
  // Every installed app once, sorted by folded name.
  virtual std::vector<MacApp> installedApps() = 0;
  // Launches the app at the location, or brings it to the front when it runs.
  virtual void openApp(const std::string& location) = 0;
  // Opens the file in the app at the location, or in its default app.
  virtual void openFile(const std::string& file, const std::optional<std::string>& app) = 0;
  // The location of the app that opens the file by default; absent when no app does.
  virtual std::optional<std::string> defaultAppForFile(const std::string& file) = 0;
  // Every app able to open the file; none unless an implementation says.
  virtual std::vector<std::string> appsForFile(const std::string& file);
  // Shows the items selected in a file manager window. True when a file
  // manager took the request; false when nothing could show them (no desktop
  // session), so that no one is told they were shown.
  virtual bool reveal(const std::vector<Location>& items) = 0;
  // Asks the app to quit the way its own Quit command does, never by force,
  // and waits a short while: true when it has ended (or was not running),
  // false when it is still open.
  virtual bool quitApp(const MacApp& app) = 0;
  // Whether this desktop offers a polite quit at all; where it does not, no
  // tool offers quitting.
  virtual bool quitsPolitely() const;
  // Installed apps whose name begins with the words, ignoring case, at most
  // 20; none for fewer than 2 characters. Never a program found elsewhere on
  // disk. None unless an implementation says.
  virtual std::vector<MacApp> findApps(std::string_view words);
  // Launches the app without bringing it to the front; unless an
  // implementation says, it opens the app as openApp does.
  virtual void openAppInBackground(const std::string& location);

  // Links. Each operation opens one kind of link and refuses any other with a
  // WorkspaceRefusal (unsupportedScheme) whose reason says what it opens;
  // unless an implementation says, the last four refuse every link without a
  // reason.

  // The location of the app that would open the link; absent when none does.
  virtual std::optional<std::string> defaultAppForLink(const std::string& link) = 0;
  virtual void openSettingsLink(const std::string& link) = 0;
  // The identifiers of the system settings panes present; absent when they
  // cannot be read or there are none.
  virtual std::optional<std::set<std::string>> settingsPaneIdentifiers() = 0;
  virtual void openMapsLink(const std::string& link);
  // A secure web page, in the default browser.
  virtual void openWebPage(const std::string& link);
  virtual void openWebSearch(const std::string& link);
  // A mail to the support address, in the mail app.
  virtual void openSupportMail(const std::string& link);

  // The desktop. Unless an implementation says, there is no picture and
  // neither change is made (WorkspaceRefusal featureUnsupported).
  virtual std::optional<std::string> desktopPictureURL();
  virtual void setDesktopPicture(const std::string& picture);
  // The app at the location becomes the default for web links.
  virtual void setDefaultBrowser(const std::string& location);
};

}  // namespace ostrin::tools
