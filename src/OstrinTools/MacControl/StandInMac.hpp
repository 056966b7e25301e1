#pragma once
// The made-up Mac of a sandbox: its settings start from fixed values, every
// change, act and hold is remembered instead of carried out, and the whole
// state is written to one file after every change, so that a run can be
// followed end to end from outside. Nothing of the real computer is read or
// changed.

#include "OstrinSpec/Coding/UUID.hpp"
#include "OstrinTools/MacControl/MacControl.hpp"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ostrin::tools {

class StandInMac final : public MacControl {
 public:
  // The whole made-up state, as the file holds it.
  struct Record {
    // Setting key to value: as made, never changed afterwards.
    std::map<std::string, SettingValue> initial;
    std::map<std::string, SettingValue> settings;
    // "volume=30", oldest first.
    std::vector<std::string> changes;
    // The acts carried out, oldest first, and "emptyTrash" for each emptying.
    std::vector<std::string> acts;
    std::optional<AwakeState> awake;
    // Every hold asked for, as asked.
    std::vector<AwakeRequest> keptAwake;
    TrashContents trash;

    bool operator==(const Record&) const = default;
  };

  // home stands in for the home folder (the screenshots go to its Desktop);
  // file is where the state is written (none: nowhere). An earlier file is
  // never read: it is overwritten at once. now is the clock holds are timed by.
  StandInMac(const std::string& home, std::optional<std::string> file, bool locksAtOnce,
             std::function<Date()> now = nullptr);
  ~StandInMac() override;

  Record done() const;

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

 private:
  void save() const;
  void tell(const std::optional<AwakeState>& hold);
  std::optional<AwakeState> holdInForce();

  mutable std::mutex lock_;
  Record record_;
  std::optional<std::string> file_;
  bool locksAtOnce_;
  std::function<Date()> now_;
  // Shared with the streams' ending handlers, which may outlive the stand-in.
  struct Watchers {
    std::mutex lock;
    std::map<UUID, AsyncStream<std::optional<AwakeState>>::Continuation> open;
  };
  std::shared_ptr<Watchers> watchers_ = std::make_shared<Watchers>();
};

void encode(Encoder& encoder, const StandInMac::Record& value);
void decode(const Decoder& decoder, StandInMac::Record& value);

}  // namespace ostrin::tools
