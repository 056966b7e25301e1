#include "OstrinTools/MacControl/StandInMac.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/PrettyJSON.hpp"
#include "OstrinTools/MacControl/SettingWords.hpp"
#include "Platform/Files/FileReplacing.hpp"

#include <algorithm>
#include <filesystem>

namespace ostrin::tools {
namespace {

std::map<std::string, SettingValue> startingSettings(const std::string& home) {
  const std::string desktop = (std::filesystem::path(home) / "Desktop").lexically_normal().string();
  return {
      {"appearance", SettingValue::ofText("light")},
      {"volume", SettingValue::ofLevel(50)},
      {"muted", SettingValue::ofFlag(false)},
      {"wifi", SettingValue::ofFlag(true)},
      {"wallpaper", SettingValue::ofText("/System/Library/Desktop Pictures/Sequoia.heic")},
      {"dockHides", SettingValue::ofFlag(false)},
      {"dockSize", SettingValue::ofLevel(40)},
      {"dockMagnifies", SettingValue::ofFlag(false)},
      {"dockPosition", SettingValue::ofText("bottom")},
      {"hiddenFiles", SettingValue::ofFlag(false)},
      {"fileExtensions", SettingValue::ofFlag(false)},
      {"pathBar", SettingValue::ofFlag(false)},
      {"statusBar", SettingValue::ofFlag(false)},
      {"screenshotFolder", SettingValue::ofText(desktop)},
      {"screenshotFormat", SettingValue::ofText("png")},
      {"defaultBrowser", SettingValue::ofText("Safari")},
  };
}

bool actDone(const std::vector<std::string>& acts, std::string_view name) {
  return std::find(acts.begin(), acts.end(), name) != acts.end();
}

}  // namespace

StandInMac::StandInMac(const std::string& home, std::optional<std::string> file, bool locksAtOnce,
                       std::function<Date()> now)
    : file_(std::move(file)), locksAtOnce_(locksAtOnce), now_(std::move(now)) {
  if (!now_) now_ = [] { return std::chrono::system_clock::now(); };
  record_.initial = startingSettings(home);
  record_.settings = record_.initial;
  record_.trash = TrashContents{3, 48'300'000};
  if (file_) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(*file_).parent_path(), ignored);
  }
  save();
}

StandInMac::~StandInMac() = default;

StandInMac::Record StandInMac::done() const {
  std::lock_guard guard(lock_);
  return record_;
}

void StandInMac::save() const {
  if (!file_) return;
  try {
    // A whole new file replaces the old one, so a reader never sees half a
    // record; laid out and sorted for a person following a run.
    platform::replaceFileWhole(*file_, prettyJSONText(encodedValue(record_)) + "\n");
  } catch (const std::exception&) {
    // A record that cannot be coded leaves the last file in place.
  }
}

void StandInMac::tell(const std::optional<AwakeState>& hold) {
  std::lock_guard guard(watchers_->lock);
  for (const auto& [id, watcher] : watchers_->open) watcher.yield(hold);
}

std::optional<AwakeState> StandInMac::holdInForce() {
  if (record_.awake && record_.awake->until && *record_.awake->until <= now_()) {
    record_.awake.reset();
    save();
  }
  return record_.awake;
}

std::optional<AwakeState> StandInMac::keepAwake() {
  std::lock_guard guard(lock_);
  return holdInForce();
}

void StandInMac::letSleep() {
  std::lock_guard guard(lock_);
  record_.awake.reset();
  save();
  tell(std::nullopt);
}

AsyncStream<std::optional<AwakeState>> StandInMac::awakeStates() {
  auto [stream, continuation] = AsyncStream<std::optional<AwakeState>>::make();
  const UUID id = UUID::random();
  {
    std::lock_guard guard(lock_);
    continuation.yield(holdInForce());
    std::lock_guard listed(watchers_->lock);
    watchers_->open.emplace(id, continuation);
  }
  // The watcher is dropped when its reader goes; a stand-in gone by then
  // needs nothing.
  continuation.onTermination([id, weak = std::weak_ptr<Watchers>(watchers_)] {
    const auto watchers = weak.lock();
    if (!watchers) return;
    std::lock_guard guard(watchers->lock);
    watchers->open.erase(id);
  });
  return std::move(stream);
}

std::optional<SettingValue> StandInMac::readSetting(MacSetting setting) {
  std::lock_guard guard(lock_);
  const auto found = record_.settings.find(key(setting));
  if (found == record_.settings.end()) return std::nullopt;
  return found->second;
}

void StandInMac::changeSetting(MacSetting setting, const SettingValue& value) {
  std::lock_guard guard(lock_);
  record_.settings[key(setting)] = value;
  record_.changes.push_back(key(setting) + "=" + value.text());
  save();
}

void StandInMac::perform(MacAct act) {
  std::lock_guard guard(lock_);
  record_.acts.emplace_back(toString(act));
  save();
}

AwakeState StandInMac::holdAwake(const AwakeRequest& request) {
  std::lock_guard guard(lock_);
  const Date now = now_();
  AwakeState hold;
  hold.since = now;
  if (request.minutes) {
    hold.until = now + std::chrono::duration_cast<Date::duration>(std::chrono::duration<double>(*request.minutes * 60));
  }
  hold.display = request.display;
  if (request.download) hold.download = downloadName(*request.download);
  record_.awake = hold;
  record_.keptAwake.push_back(request);
  save();
  tell(hold);
  return hold;
}

std::optional<std::string> StandInMac::awaitedDownload() {
  std::lock_guard guard(lock_);
  if (!holdInForce() || record_.keptAwake.empty()) return std::nullopt;
  return record_.keptAwake.back().download;
}

std::optional<TrashContents> StandInMac::trashContents() {
  std::lock_guard guard(lock_);
  return record_.trash;
}

void StandInMac::emptyTrash() {
  std::lock_guard guard(lock_);
  record_.trash = TrashContents{0, 0};
  record_.acts.emplace_back("emptyTrash");
  save();
}

std::vector<std::string> StandInMac::browsers() { return {"Google Chrome", "Safari"}; }

std::optional<bool> StandInMac::screenLock() { return locksAtOnce_; }

std::optional<bool> StandInMac::isInEffect(MacAct act) {
  if (isPower(act)) return std::nullopt;
  std::lock_guard guard(lock_);
  if (actDone(record_.acts, toString(act))) return true;
  return act == MacAct::lockScreen && locksAtOnce_ && actDone(record_.acts, "sleepDisplays");
}

void encode(Encoder& encoder, const StandInMac::Record& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("initial", value.initial);
    o.field("settings", value.settings);
    o.field("changes", value.changes);
    o.field("acts", value.acts);
    o.field("awake", value.awake);
    o.field("keptAwake", value.keptAwake);
    o.field("trash", value.trash);
  });
}

void decode(const Decoder& decoder, StandInMac::Record& value) {
  const auto o = decoder.object();
  value.initial = o.get<std::map<std::string, SettingValue>>("initial");
  value.settings = o.get<std::map<std::string, SettingValue>>("settings");
  value.changes = o.get<std::vector<std::string>>("changes");
  value.acts = o.get<std::vector<std::string>>("acts");
  value.awake = o.get<std::optional<AwakeState>>("awake");
  value.keptAwake = o.get<std::vector<AwakeRequest>>("keptAwake");
  value.trash = o.get<TrashContents>("trash");
}

}  // namespace ostrin::tools
