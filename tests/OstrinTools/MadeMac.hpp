#pragma once
// A Mac control for the Mac tools' tests: the sandbox's made-up Mac, with the
// faults a test asks for put in front of it: settings that cannot be read or
// do not take, refusals, a Trash that cannot be read or keeps items, a screen
// that never shows an act, a hold the system does not show.

#include "OstrinTools/MacControl/StandInMac.hpp"

#include <map>
#include <optional>
#include <set>

namespace ostrin::tools {

class MadeMac final : public MacControl {
 public:
  explicit MadeMac(const std::string& home = "/made-up-home") : mac(home, std::nullopt, false) {}

  StandInMac mac;
  std::set<MacSetting> unreadable;
  // How many reads, of any setting, come back with nothing first.
  int unreadableReads = 0;
  // Changes that are accepted and then not made.
  std::set<MacSetting> ignored;
  std::map<MacSetting, MacControlFailure> refusals;
  std::optional<MacControlFailure> actRefusal;
  std::optional<MacControlFailure> emptyRefusal;
  bool trashUnreadable = false;
  bool trashUnreadableAfterEmptying = false;
  std::optional<std::int64_t> trashLeftAfterEmptying;
  bool emptied = false;
  bool screenNeverShows = false;
  bool holdsNothing = false;
  int settingChanges = 0;

  std::optional<AwakeState> keepAwake() override { return holdsNothing ? std::nullopt : mac.keepAwake(); }
  void letSleep() override { mac.letSleep(); }
  AsyncStream<std::optional<AwakeState>> awakeStates() override { return mac.awakeStates(); }
  std::optional<SettingValue> readSetting(MacSetting setting) override {
    if (unreadable.contains(setting)) return std::nullopt;
    if (unreadableReads > 0) {
      --unreadableReads;
      return std::nullopt;
    }
    return mac.readSetting(setting);
  }
  void changeSetting(MacSetting setting, const SettingValue& value) override {
    ++settingChanges;
    if (const auto refusal = refusals.find(setting); refusal != refusals.end()) throw refusal->second;
    if (!ignored.contains(setting)) mac.changeSetting(setting, value);
  }
  void perform(MacAct act) override {
    if (actRefusal) throw *actRefusal;
    mac.perform(act);
  }
  AwakeState holdAwake(const AwakeRequest& request) override { return mac.holdAwake(request); }
  std::optional<std::string> awaitedDownload() override { return mac.awaitedDownload(); }
  std::optional<TrashContents> trashContents() override {
    if (trashUnreadable) return std::nullopt;
    if (emptied && trashLeftAfterEmptying) return TrashContents{*trashLeftAfterEmptying, std::nullopt};
    return mac.trashContents();
  }
  void emptyTrash() override {
    if (emptyRefusal) throw *emptyRefusal;
    mac.emptyTrash();
    emptied = true;
    trashUnreadable = trashUnreadableAfterEmptying;
  }
  std::vector<std::string> browsers() override { return mac.browsers(); }
  std::optional<bool> screenLock() override { return mac.screenLock(); }
  std::optional<bool> isInEffect(MacAct act) override {
    if (screenNeverShows && !isPower(act)) return false;
    return mac.isInEffect(act);
  }
};

}  // namespace ostrin::tools
