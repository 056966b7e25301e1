#pragma once
// This Linux desktop as the live Mac control reaches it: the settings portal
// and GNOME's settings, the sound server's client, NetworkManager, logind,
// the screen saver service and the session manager, the kernel's display
// power, the person's mimeapps.list and the freedesktop Trash.

#include "OstrinTools/MacControl/DesktopAccess.hpp"

namespace ostrin::tools {

class LiveDesktop final : public DesktopAccess {
 public:
  explicit LiveDesktop(std::string home);
  ~LiveDesktop() override;

  std::optional<bool> prefersDark() override;
  bool setPrefersDark(bool dark) override;
  std::optional<Sound> sound() override;
  bool setVolume(double level) override;
  bool setMuted(bool muted) override;
  bool hasWiFi() override;
  std::optional<bool> wireless() override;
  Outcome setWireless(bool on) override;
  std::optional<std::string> wallpaper() override;
  bool setWallpaper(const std::string& path) override;
  std::optional<bool> showsHidden() override;
  bool setShowsHidden(bool shown) override;
  std::vector<Browser> browsers() override;
  std::optional<std::string> defaultBrowserId() override;
  bool setDefaultBrowser(const std::string& id) override;
  std::optional<std::string> canPower(const std::string& action) override;
  Outcome power(const std::string& action) override;
  Outcome lockScreen() override;
  Outcome startScreenSaver() override;
  Outcome logOut() override;
  bool sleepDisplays() override;
  std::optional<bool> displaysAsleep() override;
  std::optional<bool> sessionLocked() override;
  std::optional<int> inhibitSleep(bool display) override;
  std::optional<bool> inhibitorListed() override;
  void release(int descriptor) override;
  std::string trashFolder() override;

 private:
  std::string home_;
};

}  // namespace ostrin::tools
