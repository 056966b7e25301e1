#pragma once
// What the live Mac control asks of this Linux desktop, one operation per
// setting, act or reading, so that the control's own rules (what counts as
// done, what is not here, what is only a reading) are tried without a
// desktop. LiveDesktop answers over the desktop's services and programs.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostrin::tools {

class DesktopAccess {
 public:
  // How a request to a service came out.
  struct Outcome {
    bool done = false;
    // Why not, in the service's words.
    std::string error;
  };
  struct Sound {
    double level = 0;
    std::optional<bool> muted;
  };
  struct Browser {
    std::string name;
    // Its desktop entry's identifier: "firefox-esr.desktop".
    std::string id;
  };

  virtual ~DesktopAccess();

  // Appearance: true for dark; none when neither the portal nor the
  // desktop's setting can be read.
  virtual std::optional<bool> prefersDark() = 0;
  virtual bool setPrefersDark(bool dark) = 0;
  // None without a sound client that answers.
  virtual std::optional<Sound> sound() = 0;
  virtual bool setVolume(double level) = 0;
  virtual bool setMuted(bool muted) = 0;
  // The machine has a Wi-Fi radio at all.
  virtual bool hasWiFi() = 0;
  // Whether Wi-Fi is on, as NetworkManager says, else as the kernel's radio
  // switches say; none when neither answers.
  virtual std::optional<bool> wireless() = 0;
  virtual Outcome setWireless(bool on) = 0;
  virtual std::optional<std::string> wallpaper() = 0;
  virtual bool setWallpaper(const std::string& path) = 0;
  virtual std::optional<bool> showsHidden() = 0;
  virtual bool setShowsHidden(bool shown) = 0;
  virtual std::vector<Browser> browsers() = 0;
  virtual std::optional<std::string> defaultBrowserId() = 0;
  virtual bool setDefaultBrowser(const std::string& id) = 0;

  // logind's answer to Can<action> ("Suspend", "Reboot", "PowerOff").
  virtual std::optional<std::string> canPower(const std::string& action) = 0;
  virtual Outcome power(const std::string& action) = 0;
  virtual Outcome lockScreen() = 0;
  virtual Outcome startScreenSaver() = 0;
  virtual Outcome logOut() = 0;
  virtual bool sleepDisplays() = 0;
  // Trusted readings only: the kernel's display power, logind's lock.
  virtual std::optional<bool> displaysAsleep() = 0;
  virtual std::optional<bool> sessionLocked() = 0;

  // A held inhibitor's descriptor, or none.
  virtual std::optional<int> inhibitSleep(bool display) = 0;
  // Whether logind lists an inhibitor of this process under the hold's name;
  // none when it cannot be asked.
  virtual std::optional<bool> inhibitorListed() = 0;
  virtual void release(int descriptor) = 0;

  // The home Trash's folder (holding "files" and "info").
  virtual std::string trashFolder() = 0;
};

}  // namespace ostrin::tools
