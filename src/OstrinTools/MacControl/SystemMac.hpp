#pragma once
// The Mac control of the live system, over this Linux desktop: settings
// through the desktop's own (color scheme, sound output, Wi-Fi, desktop
// picture, hidden files, default browser), acts through logind, the screen
// saver service and the session manager, the Trash of the file tools, and
// keeping awake through a logind inhibitor with the program's own timers.
// What this desktop has no counterpart for is not here, with a sentence
// that says so; nothing counts as done on the word of a service any program
// of the session could stand in for.

#include "OstrinTools/MacControl/DesktopAccess.hpp"
#include "OstrinTools/MacControl/MacControl.hpp"

#include <memory>
#include <string>

namespace ostrin::tools {

class SystemMac final : public MacControl {
 public:
  explicit SystemMac(std::shared_ptr<DesktopAccess> desktop);
  ~SystemMac() override;

  // Over this desktop, for the person whose home folder is given.
  static std::shared_ptr<SystemMac> live(const std::string& home);

  std::optional<AwakeState> keepAwake() override;
  void letSleep() override;
  AsyncStream<std::optional<AwakeState>> awakeStates() override;

  std::optional<SettingValue> readSetting(MacSetting setting) override;
  void changeSetting(MacSetting setting, const SettingValue& value) override;
  void perform(MacAct act) override;
  AwakeState holdAwake(const AwakeRequest& request) override;
  std::optional<std::string> awaitedDownload() override;
  std::optional<TrashContents> trashContents() override;
  void emptyTrash() override;
  std::vector<std::string> browsers() override;
  std::optional<bool> screenLock() override;
  std::optional<bool> isInEffect(MacAct act) override;

  // The hold's state, shared with the task that ends it by itself.
  struct Hold;

 private:
  std::shared_ptr<DesktopAccess> desktop_;
  std::shared_ptr<Hold> hold_;
};

}  // namespace ostrin::tools
