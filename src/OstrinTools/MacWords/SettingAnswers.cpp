#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"
#include "OstrinTools/MacControl/MacControl.hpp"
#include "OstrinTools/MacControl/SettingWords.hpp"
#include "OstrinTools/MacWords/PicturePaths.hpp"
#include "OstrinTools/MacWords/SettingsRequestWords.hpp"
#include "OstrinTools/MacWords/SettingsRequests.hpp"

#include <cmath>

namespace ostrin::tools {
namespace {

std::string percentOf(double level) {
  return std::to_string(std::llround(level)) + "%";
}

std::string lowerInitial(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

std::string trashAnswer(const std::optional<TrashContents>& contents) {
  if (!contents) return "Ostrin couldn't read what's in the Trash.";
  if (contents->items < 1) return "The Trash is empty.";
  const std::string count = contents->items == 1 ? "1 item" : std::to_string(contents->items) + " items";
  if (!contents->bytes) {
    return "The Trash has " + count + ". How much space " + (contents->items == 1 ? "it takes" : "they take") +
           " needs Full Disk Access: System Settings \u25B8 Privacy & Security \u25B8 Full Disk Access, then turn on "
           "Ostrin.";
  }
  return "The Trash has " + count + ", " + byteCount(*contents->bytes) + ".";
}

}  // namespace

std::string SettingsRequests::answer(const MacQuestion& question) const {
  if (!control_) return "Ostrin can't read this Mac's settings in this copy.";
  if (question.as<MacQuestion::Trash>()) return trashAnswer(control_->trashContents());
  if (question.as<MacQuestion::Awake>()) {
    const auto hold = control_->keepAwake();
    if (!hold) return "No, Ostrin isn't keeping your Mac awake, so it sleeps as it usually does.";
    const Date now = std::chrono::system_clock::now();
    std::string said = "Yes, Ostrin is keeping your Mac awake: " + lowerInitial(untilText(*hold, when_, now));
    if (const auto left = timeLeftText(*hold, now)) said += " (" + *left + ")";
    return said + ".";
  }
  const auto& setting = *question.as<MacQuestion::Setting>();
  return settingAnswer(setting.setting, setting.asked);
}

std::string SettingsRequests::settingAnswer(MacSetting setting, const std::optional<SettingValue>& asked) const {
  const auto reading = control_->readSetting(setting);
  if (!reading) {
    return "Ostrin can't read " + lowerInitial(title(setting)) + " on this Mac. It's " + placePhrase(setting) + ".";
  }
  if (asked && (setting == MacSetting::appearance || setting == MacSetting::wifi)) {
    return (asked->matches(*reading) ? "Yes. " : "No. ") + settingAnswer(setting, std::nullopt);
  }
  const auto flag = reading->flag();
  const auto level = reading->level();
  const std::string* text = reading->textValue();
  switch (setting) {
    case MacSetting::appearance:
      if (!text) break;
      if (*text == "auto") return "Your Mac switches between Light and Dark by itself (Auto).";
      return std::string("Your Mac is in ") + (*text == "dark" ? "Dark" : "Light") + " Mode.";
    case MacSetting::volume: {
      if (!level) break;
      const auto muted = control_->readSetting(MacSetting::muted);
      const bool isMuted = muted && muted->flag() == true;
      return "The volume is at " + percentOf(*level) + (isMuted ? ", and the sound is muted." : ".");
    }
    case MacSetting::muted: {
      if (!flag) break;
      if (*flag) return "Yes, your Mac is muted.";
      const auto volume = control_->readSetting(MacSetting::volume);
      const auto volumeLevel = volume ? volume->level() : std::nullopt;
      return "No, the sound is on" + (volumeLevel ? ", at " + percentOf(*volumeLevel) + "." : std::string("."));
    }
    case MacSetting::wifi:
      if (!flag) break;
      return *flag ? "Wi-Fi is on." : "Wi-Fi is off.";
    case MacSetting::wallpaper:
      if (!text) break;
      return "Your wallpaper is " + ScopePlaces::lastComponentOf(*text) + ".";
    case MacSetting::dockHides:
      if (!flag) break;
      return *flag ? "Yes, the Dock hides by itself." : "No, the Dock shows all the time.";
    case MacSetting::dockPosition:
      if (!text) break;
      if (*text == "bottom") return "The Dock is at the bottom of the screen.";
      return "The Dock is on the " + *text + " of the screen.";
    case MacSetting::hiddenFiles:
      if (!flag) break;
      return *flag ? "Yes, Finder shows hidden files." : "No, Finder hides hidden files.";
    case MacSetting::fileExtensions:
      if (!flag) break;
      return *flag ? "Yes, Finder shows every file name's extension." : "No, Finder hides some extensions.";
    case MacSetting::screenshotFolder:
      if (!text) break;
      return "Screenshots are saved to " + screenshotFolderWords(*text, home_) + ".";
    case MacSetting::screenshotFormat:
      if (!text) break;
      return "Screenshots are saved as " + reading->words(MacSetting::screenshotFormat) + ".";
    case MacSetting::defaultBrowser:
      if (!text) break;
      return *text + " is your default browser.";
    case MacSetting::dockSize:
    case MacSetting::dockMagnifies:
    case MacSetting::pathBar:
    case MacSetting::statusBar:
      break;
  }
  return title(setting) + ": " + reading->words(setting) + ".";
}

}  // namespace ostrin::tools
