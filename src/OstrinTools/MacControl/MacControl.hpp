#pragma once
// The one service through which tools act on the computer itself: its
// settings, keeping it awake or letting it sleep, the screen and power, and
// emptying the trash. The live system gives SystemMac over this desktop; the
// sandbox gives StandInMac, which only remembers. Operations block until
// done and may be called from any thread; an implementation serialises its
// own state.

#include "OstrinSpec/Health/KeepingAwake.hpp"
#include "OstrinSpec/Health/SettingValue.hpp"
#include "OstrinTools/MacControl/AwakeRequest.hpp"
#include "OstrinTools/MacControl/MacAct.hpp"
#include "OstrinTools/MacControl/MacControlFailure.hpp"
#include "OstrinTools/MacControl/TrashContents.hpp"

#include <optional>
#include <string>
#include <vector>

namespace ostrin::tools {

class MacControl : public KeepingAwake {
 public:
  ~MacControl() override;

  // The setting's value now; none when it cannot be read. Never throws.
  virtual std::optional<SettingValue> readSetting(MacSetting setting) = 0;
  // Makes the change without reading it back. Throws MacControlFailure.
  virtual void changeSetting(MacSetting setting, const SettingValue& value) = 0;
  // Carries the act out; returns once it is done (for sleep: once the system
  // took the request). Throws MacControlFailure.
  virtual void perform(MacAct act) = 0;
  // Ends any earlier hold, takes the new one, tells the watchers and returns
  // it. Throws MacControlFailure.
  virtual AwakeState holdAwake(const AwakeRequest& request) = 0;
  // The path of the download the hold in force waits for, as it was asked;
  // none without such a hold, and where the control cannot tell.
  virtual std::optional<std::string> awaitedDownload();
  // None when the Trash cannot be read. Never throws.
  virtual std::optional<TrashContents> trashContents() = 0;
  // Throws MacControlFailure.
  virtual void emptyTrash() = 0;
  // The names of the apps that open web addresses, each once, sorted.
  virtual std::vector<std::string> browsers() = 0;
  // Whether the screen locks at once when the displays sleep; none when it
  // cannot be told.
  virtual std::optional<bool> screenLock() = 0;
  // Whether a screen act holds now; none for the power acts and whenever it
  // cannot be told.
  virtual std::optional<bool> isInEffect(MacAct act) = 0;
};

}  // namespace ostrin::tools
