#include "OstrinTools/MacControl/SystemMac.hpp"

#include "OstrinSpec/Coding/UUID.hpp"
#include "OstrinTools/MacControl/LiveDesktop.hpp"
#include "OstrinTools/MacControl/SettingWords.hpp"
#include "OstrinTools/MacControl/WiFiPower.hpp"
#include "Platform/Files/TrashEmptying.hpp"
#include "Platform/System/ContinuousClock.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace ostrin::tools {

struct SystemMac::Hold {
  std::mutex lock;
  std::optional<AwakeState> state;
  std::optional<std::string> downloadPath;
  std::optional<int> descriptor;
  // Tells the task that ends a hold by itself which hold it belongs to.
  std::uint64_t generation = 0;
  std::stop_source ending;
  std::map<UUID, AsyncStream<std::optional<AwakeState>>::Continuation> watchers;
  std::shared_ptr<DesktopAccess> desktop;

  // With the lock held.
  void end() {
    ending.request_stop();
    ending = std::stop_source();
    ++generation;
    if (descriptor) desktop->release(*descriptor);
    descriptor.reset();
    state.reset();
    downloadPath.reset();
  }
  void publish() {
    for (const auto& [id, watcher] : watchers) watcher.yield(state);
  }
};

namespace {

// The task that ends a hold when its minutes are up or its download is
// gone; it holds the hold weakly and touches it only while it is still the
// same hold.
void awaitEnd(std::weak_ptr<SystemMac::Hold> weak, std::uint64_t generation, std::optional<double> minutes,
              std::optional<std::string> download, std::stop_token stop) {
  if (download) {
    struct stat info {};
    while (::stat(download->c_str(), &info) == 0 && !stop.stop_requested()) {
      platform::sleepUntil(platform::ContinuousClock::now() + std::chrono::seconds(5), stop);
    }
  } else if (minutes) {
    platform::sleepUntil(platform::ContinuousClock::now() +
                             std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::duration<double>(*minutes * 60)),
                         stop);
  } else {
    return;
  }
  if (stop.stop_requested()) return;
  const auto hold = weak.lock();
  if (!hold) return;
  std::lock_guard guard(hold->lock);
  if (hold->generation != generation) return;
  hold->end();
  hold->publish();
}

bool kindFits(MacSetting setting, const SettingValue& value) {
  switch (setting) {
    case MacSetting::volume:
    case MacSetting::dockSize:
      return value.level().has_value();
    case MacSetting::appearance:
    case MacSetting::wallpaper:
    case MacSetting::dockPosition:
    case MacSetting::screenshotFolder:
    case MacSetting::screenshotFormat:
    case MacSetting::defaultBrowser:
      return value.textValue() != nullptr;
    case MacSetting::muted:
    case MacSetting::wifi:
    case MacSetting::dockHides:
    case MacSetting::dockMagnifies:
    case MacSetting::hiddenFiles:
    case MacSetting::fileExtensions:
    case MacSetting::pathBar:
    case MacSetting::statusBar:
      return value.flag().has_value();
  }
  return false;
}

// The sentence of a setting this desktop has no counterpart for.
std::string notOnThisDesktop(MacSetting setting) {
  switch (setting) {
    case MacSetting::dockHides:
    case MacSetting::dockSize:
    case MacSetting::dockMagnifies:
    case MacSetting::dockPosition:
      return "This computer's desktop has no Dock, so there's nothing for Ostrin to change there.";
    case MacSetting::fileExtensions:
    case MacSetting::pathBar:
    case MacSetting::statusBar:
      return "This computer's file manager has no such setting, so Ostrin can't change it here.";
    case MacSetting::screenshotFolder:
    case MacSetting::screenshotFormat:
      return "This computer's desktop saves screenshots its own way, so Ostrin can't change where or how here.";
    case MacSetting::appearance:
    case MacSetting::volume:
    case MacSetting::muted:
    case MacSetting::wifi:
    case MacSetting::wallpaper:
    case MacSetting::hiddenFiles:
    case MacSetting::defaultBrowser:
      break;
  }
  return title(setting) + " can't be changed on this computer.";
}

std::string withStop(std::string text) {
  if (!text.empty() && text.back() != '.') text += '.';
  return text;
}

// Sleep, restart and power off go through logind, asked first whether it
// allows them; its answer to the request itself is awaited and checked
// before anything says the computer is going down.
void powerAct(DesktopAccess& desktop, const std::string& action, const std::string& what) {
  const auto allowed = desktop.canPower(action);
  if (!allowed) {
    throw MacControlFailure::notHere("This computer can't be told to " + what +
                                     " from here: no system bus answers. Use the desktop's own menu.");
  }
  if (*allowed != "yes" && *allowed != "challenge") {
    throw MacControlFailure::notHere("This computer doesn't let apps " + what + " it. Use the desktop's own menu.");
  }
  const auto outcome = desktop.power(action);
  if (!outcome.done) throw MacControlFailure::failed(withStop(outcome.error));
}

}  // namespace

SystemMac::SystemMac(std::shared_ptr<DesktopAccess> desktop)
    : desktop_(std::move(desktop)), hold_(std::make_shared<Hold>()) {
  hold_->desktop = desktop_;
}

SystemMac::~SystemMac() {
  std::lock_guard guard(hold_->lock);
  hold_->end();
}

std::shared_ptr<SystemMac> SystemMac::live(const std::string& home) {
  return std::make_shared<SystemMac>(std::make_shared<LiveDesktop>(home));
}

std::optional<SettingValue> SystemMac::readSetting(MacSetting setting) {
  switch (setting) {
    case MacSetting::appearance:
      if (const auto dark = desktop_->prefersDark()) return SettingValue::ofText(*dark ? "dark" : "light");
      return std::nullopt;
    case MacSetting::volume:
      if (const auto sound = desktop_->sound()) return SettingValue::ofLevel(std::round(sound->level));
      return std::nullopt;
    case MacSetting::muted:
      if (const auto sound = desktop_->sound(); sound && sound->muted) return SettingValue::ofFlag(*sound->muted);
      return std::nullopt;
    case MacSetting::wifi:
      if (const auto on = desktop_->wireless()) return SettingValue::ofFlag(*on);
      return std::nullopt;
    case MacSetting::wallpaper:
      if (const auto picture = desktop_->wallpaper()) return SettingValue::ofText(*picture);
      return std::nullopt;
    case MacSetting::hiddenFiles:
      if (const auto shown = desktop_->showsHidden()) return SettingValue::ofFlag(*shown);
      return std::nullopt;
    case MacSetting::defaultBrowser: {
      const auto id = desktop_->defaultBrowserId();
      if (!id) return std::nullopt;
      for (const auto& browser : desktop_->browsers()) {
        if (browser.id == *id) return SettingValue::ofText(browser.name);
      }
      return std::nullopt;
    }
    case MacSetting::dockHides:
    case MacSetting::dockSize:
    case MacSetting::dockMagnifies:
    case MacSetting::dockPosition:
    case MacSetting::fileExtensions:
    case MacSetting::pathBar:
    case MacSetting::statusBar:
    case MacSetting::screenshotFolder:
    case MacSetting::screenshotFormat:
      return std::nullopt;
  }
  return std::nullopt;
}

void SystemMac::changeSetting(MacSetting setting, const SettingValue& value) {
  if (!kindFits(setting, value)) {
    throw MacControlFailure::failed(title(setting) + " can't be set to " + value.text() + ".");
  }
  switch (setting) {
    case MacSetting::appearance:
      if (!desktop_->setPrefersDark(*value.textValue() == "dark")) {
        throw MacControlFailure::failed("the desktop's color scheme couldn't be saved.");
      }
      return;
    case MacSetting::volume:
      if (!desktop_->setVolume(std::clamp(*value.level(), 0.0, 100.0))) {
        throw MacControlFailure::notHere(
            "The sound output this Mac uses now takes no volume from apps: use its own volume control.");
      }
      return;
    case MacSetting::muted:
      if (!desktop_->setMuted(*value.flag())) {
        throw MacControlFailure::notHere("The sound output this Mac uses now can't be muted by apps: use its own "
                                         "controls.");
      }
      return;
    case MacSetting::wifi: setWiFiPower(*desktop_, *value.flag()); return;
    case MacSetting::wallpaper:
      if (!desktop_->setWallpaper(*value.textValue())) {
        throw MacControlFailure::failed("the desktop picture couldn't be saved.");
      }
      return;
    case MacSetting::hiddenFiles:
      if (!desktop_->setShowsHidden(*value.flag())) {
        throw MacControlFailure::failed("the file manager's setting couldn't be saved.");
      }
      return;
    case MacSetting::defaultBrowser: {
      const std::string& name = *value.textValue();
      for (const auto& browser : desktop_->browsers()) {
        if (browser.name != name) continue;
        if (!desktop_->setDefaultBrowser(browser.id)) {
          throw MacControlFailure::failed("the default browser couldn't be saved.");
        }
        return;
      }
      throw MacControlFailure::notHere(name + " isn't a browser on this Mac.");
    }
    case MacSetting::dockHides:
    case MacSetting::dockSize:
    case MacSetting::dockMagnifies:
    case MacSetting::dockPosition:
    case MacSetting::fileExtensions:
    case MacSetting::pathBar:
    case MacSetting::statusBar:
    case MacSetting::screenshotFolder:
    case MacSetting::screenshotFormat:
      throw MacControlFailure::notHere(notOnThisDesktop(setting));
  }
}

void SystemMac::perform(MacAct act) {
  switch (act) {
    case MacAct::sleepDisplays:
      if (!desktop_->sleepDisplays()) throw MacControlFailure::failed("the displays didn't go to sleep.");
      return;
    case MacAct::lockScreen: {
      const auto outcome = desktop_->lockScreen();
      if (!outcome.done) throw MacControlFailure::failed("the screen didn't lock.");
      // The screen saver service's yes is only its word; logind, where it
      // answers, is asked until it shows the session locked.
      auto locked = desktop_->sessionLocked();
      for (int again = 0; again < 20 && locked == false; ++again) {
        platform::sleepUntil(platform::ContinuousClock::now() + std::chrono::milliseconds(150), {});
        locked = desktop_->sessionLocked();
      }
      if (locked == false) throw MacControlFailure::failed("the screen didn't lock.");
      return;
    }
    case MacAct::startScreenSaver: {
      const auto outcome = desktop_->startScreenSaver();
      if (!outcome.done) throw MacControlFailure::failed("the screen saver didn't start.");
      return;
    }
    case MacAct::sleep:
      powerAct(*desktop_, "Suspend", "sleep");
      return;
    case MacAct::restart:
      powerAct(*desktop_, "Reboot", "restart");
      return;
    case MacAct::shutDown:
      powerAct(*desktop_, "PowerOff", "shut down");
      return;
    case MacAct::logOut: {
      const auto outcome = desktop_->logOut();
      if (!outcome.done) throw MacControlFailure::failed(withStop(outcome.error));
      return;
    }
  }
}

std::optional<bool> SystemMac::isInEffect(MacAct act) {
  switch (act) {
    case MacAct::sleepDisplays:
      return desktop_->displaysAsleep();
    case MacAct::lockScreen:
      return desktop_->sessionLocked();
    case MacAct::startScreenSaver:
    case MacAct::sleep:
    case MacAct::restart:
    case MacAct::shutDown:
    case MacAct::logOut:
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<bool> SystemMac::screenLock() { return std::nullopt; }

std::optional<TrashContents> SystemMac::trashContents() {
  const auto count = platform::countTrash(desktop_->trashFolder());
  if (!count) return std::nullopt;
  return TrashContents{count->items, count->bytes};
}

void SystemMac::emptyTrash() {
  const int error = platform::emptyTrashFolder(desktop_->trashFolder());
  if (error == 0) return;
  if (error == EXDEV) throw MacControlFailure::failed("something in the Trash lies on another disk, so it was left.");
  throw MacControlFailure::failed(std::string("some items couldn't be deleted: ") + std::strerror(error) + ".");
}

std::vector<std::string> SystemMac::browsers() {
  std::set<std::string> names;
  for (const auto& browser : desktop_->browsers()) names.insert(browser.name);
  return {names.begin(), names.end()};
}

AwakeState SystemMac::holdAwake(const AwakeRequest& request) {
  std::lock_guard guard(hold_->lock);
  hold_->end();
  const auto descriptor = desktop_->inhibitSleep(request.display);
  if (!descriptor) throw MacControlFailure::failed("the system wouldn't hold the Mac awake.");
  AwakeState state;
  state.since = std::chrono::system_clock::now();
  if (request.minutes) {
    state.until = state.since + std::chrono::duration_cast<Date::duration>(
                                    std::chrono::duration<double>(*request.minutes * 60));
  }
  state.display = request.display;
  if (request.download) state.download = downloadName(*request.download);
  hold_->state = state;
  hold_->descriptor = descriptor;
  hold_->downloadPath = request.download;
  if (request.minutes || request.download) {
    std::thread(awaitEnd, std::weak_ptr<Hold>(hold_), hold_->generation, request.minutes, request.download,
                hold_->ending.get_token())
        .detach();
  }
  hold_->publish();
  return state;
}

std::optional<AwakeState> SystemMac::keepAwake() {
  std::lock_guard guard(hold_->lock);
  if (!hold_->state) return std::nullopt;
  if (desktop_->inhibitorListed() == false) {
    hold_->end();
    hold_->publish();
  }
  return hold_->state;
}

std::optional<std::string> SystemMac::awaitedDownload() {
  std::lock_guard guard(hold_->lock);
  return hold_->state ? hold_->downloadPath : std::nullopt;
}

void SystemMac::letSleep() {
  std::lock_guard guard(hold_->lock);
  hold_->end();
  hold_->publish();
}

AsyncStream<std::optional<AwakeState>> SystemMac::awakeStates() {
  auto [stream, continuation] = AsyncStream<std::optional<AwakeState>>::make();
  const UUID id = UUID::random();
  continuation.yield(keepAwake());
  {
    std::lock_guard guard(hold_->lock);
    hold_->watchers.emplace(id, continuation);
  }
  continuation.onTermination([id, weak = std::weak_ptr<Hold>(hold_)] {
    const auto hold = weak.lock();
    if (!hold) return;
    std::lock_guard guard(hold->lock);
    hold->watchers.erase(id);
  });
  return std::move(stream);
}

}  // namespace ostrin::tools
