#include "OstrinTools/MacControl/LiveDesktop.hpp"

#include "OstrinSpec/Health/KeepingAwake.hpp"
#include "Platform/Desktop/DefaultApplications.hpp"
#include "Platform/Desktop/DesktopBus.hpp"
#include "Platform/Desktop/DesktopEntries.hpp"
#include "Platform/Desktop/DesktopSettingValues.hpp"
#include "Platform/Desktop/DisplayPower.hpp"
#include "Platform/Desktop/FileAssociations.hpp"
#include "Platform/Desktop/SoundOutput.hpp"
#include "Platform/Network/RadioSwitches.hpp"
#include "Platform/Readings/AwakeInhibitors.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace ostrin::tools {
namespace {

const std::vector<std::string> webTypes{"x-scheme-handler/http", "x-scheme-handler/https", "text/html"};

DesktopAccess::Outcome outcomeOf(const platform::DesktopBus::Outcome& outcome) {
  return {outcome.done, outcome.error};
}

std::string dataHome(const std::string& home) {
  const char* data = std::getenv("XDG_DATA_HOME");
  return data != nullptr && *data == '/' ? std::string(data) : home + "/.local/share";
}

std::string configHome(const std::string& home) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  return config != nullptr && *config == '/' ? std::string(config) : home + "/.config";
}

}  // namespace

LiveDesktop::LiveDesktop(std::string home) : home_(std::move(home)) {}

LiveDesktop::~LiveDesktop() = default;

std::optional<bool> LiveDesktop::prefersDark() {
  if (const auto scheme = platform::DesktopBus::portalColorScheme()) return *scheme == 1;
  const auto text = platform::readDesktopSetting(platform::colorSchemeKey);
  const auto scheme = text ? platform::readQuotedText(*text) : std::nullopt;
  if (!scheme) return std::nullopt;
  return *scheme == "prefer-dark";
}

bool LiveDesktop::setPrefersDark(bool dark) {
  return platform::writeDesktopSetting(platform::colorSchemeKey,
                                       platform::quotedText(dark ? "prefer-dark" : "default"));
}

std::optional<DesktopAccess::Sound> LiveDesktop::sound() {
  const auto client = platform::soundClientHere();
  const auto reading = client ? platform::readSound(*client) : std::nullopt;
  if (!reading) return std::nullopt;
  return Sound{reading->level, reading->muted};
}

bool LiveDesktop::setVolume(double level) {
  const auto client = platform::soundClientHere();
  return client && platform::setVolume(*client, level);
}

bool LiveDesktop::setMuted(bool muted) {
  const auto client = platform::soundClientHere();
  return client && platform::setMuted(*client, muted);
}

bool LiveDesktop::hasWiFi() {
  return platform::hasWiFi();
}

std::optional<bool> LiveDesktop::wireless() {
  if (const auto enabled = platform::DesktopBus::wirelessEnabled()) return enabled;
  const auto switches = platform::wifiSwitches();
  if (switches.empty()) return std::nullopt;
  return std::any_of(switches.begin(), switches.end(), [](const auto& s) { return !s.soft && !s.hard; });
}

DesktopAccess::Outcome LiveDesktop::setWireless(bool on) {
  if (platform::DesktopBus::wirelessEnabled()) return outcomeOf(platform::DesktopBus::setWirelessEnabled(on));
  // Without NetworkManager the kernel's switches are the radio's own; what
  // they say afterwards, not the write, tells whether it changed.
  const auto switches = platform::wifiSwitches();
  if (switches.empty()) return {false, "no Wi-Fi switch answers"};
  if (const int error = platform::setWiFiSwitches(switches, on); error != 0) {
    return {false, error == EACCES || error == EPERM
                       ? "PermissionDenied: the radio switch is not yours to change"
                       : std::string("the radio switch refused: ") + std::strerror(error)};
  }
  const auto after = platform::wifiSwitches();
  if (on && std::any_of(after.begin(), after.end(), [](const auto& s) { return s.hard; })) {
    return {false, "the Wi-Fi radio is held off by its hardware switch"};
  }
  const bool changed = std::all_of(after.begin(), after.end(), [&](const auto& s) { return s.soft == !on; });
  return {changed, changed ? std::string() : std::string("the radio switch did not change")};
}

std::optional<std::string> LiveDesktop::wallpaper() {
  const auto text = platform::readDesktopSetting(platform::pictureKey);
  const auto uri = text ? platform::readQuotedText(*text) : std::nullopt;
  return uri ? platform::pathOfFileURI(*uri) : std::nullopt;
}

bool LiveDesktop::setWallpaper(const std::string& path) {
  const std::string value = platform::quotedText(platform::fileURI(path));
  // The dark picture follows, so the picture shows in either scheme.
  return platform::writeDesktopSetting(platform::pictureKey, value) &&
         platform::writeDesktopSetting(platform::darkPictureKey, value);
}

std::optional<bool> LiveDesktop::showsHidden() {
  const auto text = platform::readDesktopSetting(platform::showHiddenKey);
  return text ? platform::readFlagText(*text) : std::nullopt;
}

bool LiveDesktop::setShowsHidden(bool shown) {
  return platform::writeDesktopSetting(platform::showHiddenKey, shown ? "true" : "false");
}

std::vector<DesktopAccess::Browser> LiveDesktop::browsers() {
  const auto entries = platform::installedEntries(platform::liveApplicationFolders(home_), platform::liveLanguage());
  const auto sources = platform::liveAssociationSources(home_);
  std::vector<Browser> found;
  for (const auto& entry : platform::entriesForType("x-scheme-handler/https", sources.lists, entries)) {
    found.push_back({entry.name, entry.id});
  }
  return found;
}

std::optional<std::string> LiveDesktop::defaultBrowserId() {
  const auto entries = platform::installedEntries(platform::liveApplicationFolders(home_), platform::liveLanguage());
  const auto sources = platform::liveAssociationSources(home_);
  const auto entry = platform::defaultEntryForType("x-scheme-handler/https", sources.lists, entries);
  if (!entry) return std::nullopt;
  return entry->id;
}

bool LiveDesktop::setDefaultBrowser(const std::string& id) {
  return platform::writeDefaultApplication(configHome(home_) + "/mimeapps.list", webTypes, id);
}

std::optional<std::string> LiveDesktop::canPower(const std::string& action) {
  return platform::DesktopBus::canPower(action);
}

DesktopAccess::Outcome LiveDesktop::power(const std::string& action) {
  return outcomeOf(platform::DesktopBus::power(action));
}

DesktopAccess::Outcome LiveDesktop::lockScreen() { return outcomeOf(platform::DesktopBus::lockScreen()); }

DesktopAccess::Outcome LiveDesktop::startScreenSaver() {
  return outcomeOf(platform::DesktopBus::startScreenSaver());
}

DesktopAccess::Outcome LiveDesktop::logOut() { return outcomeOf(platform::DesktopBus::logOut()); }

bool LiveDesktop::sleepDisplays() { return platform::putDisplaysToSleep(); }

std::optional<bool> LiveDesktop::displaysAsleep() {
  return platform::displaysAsleep(platform::readDisplayConnectors("/sys/class/drm"));
}

std::optional<bool> LiveDesktop::sessionLocked() { return platform::DesktopBus::sessionLocked(); }

std::optional<int> LiveDesktop::inhibitSleep(bool display) {
  return platform::DesktopBus::inhibitSleep(display, awakeAssertionName);
}

std::optional<bool> LiveDesktop::inhibitorListed() {
  const auto inhibitors = platform::readInhibitors(std::chrono::milliseconds(3000));
  if (!inhibitors) return std::nullopt;
  const auto self = static_cast<std::int32_t>(::getpid());
  for (const auto& inhibitor : *inhibitors) {
    if (inhibitor.pid == self && inhibitor.why == awakeAssertionName && platform::keepsAwake(inhibitor)) return true;
  }
  return false;
}

void LiveDesktop::release(int descriptor) { ::close(descriptor); }

std::string LiveDesktop::trashFolder() { return dataHome(home_) + "/Trash"; }

}  // namespace ostrin::tools
