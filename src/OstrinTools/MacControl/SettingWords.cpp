#include "OstrinTools/MacControl/SettingWords.hpp"

#include "OstrinSpec/Health/SettingValue.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Runs/FollowUp.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/MacControl/MacControl.hpp"
#include "Platform/Files/ContentType.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>

namespace ostrin::tools {
namespace {

// The whole text as one number the way strtod reads it in the C locale; a
// blank, a thousands separator or a unit makes it no number.
std::optional<double> wordsNumber(std::string_view text) {
  std::string_view digits = text;
  if (digits.starts_with('+')) {
    digits.remove_prefix(1);
    if (digits.starts_with('+') || digits.starts_with('-')) return std::nullopt;
  }
  double number = 0;
  const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (read.ec != std::errc() || read.ptr != digits.data() + digits.size() || !std::isfinite(number)) {
    return std::nullopt;
  }
  return number;
}

std::string lowerFirstOf(std::string text) {
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

std::string modeOf(const SettingValue& value) {
  const auto* text = value.textValue();
  return text && *text == "dark" ? "Dark" : "Light";
}

std::string expandedPath(const std::string& text, const std::string& home) {
  std::string path = text;
  if (path == "~") {
    path = home;
  } else if (path.starts_with("~/")) {
    path = home + path.substr(1);
  }
  std::string normal = std::filesystem::absolute(std::filesystem::path(path)).lexically_normal().string();
  while (normal.size() > 1 && normal.ends_with('/')) normal.pop_back();
  return normal;
}

std::optional<bool> onOffWord(const std::string& lowered) {
  if (lowered == "true" || lowered == "on" || lowered == "yes") return true;
  if (lowered == "false" || lowered == "off" || lowered == "no") return false;
  return std::nullopt;
}

SettingValue wordsLevel(MacSetting setting, const std::string& text, const std::optional<SettingValue>& previous) {
  const std::string titleLowered = lowercased(title(setting));
  if ((text.starts_with('+') || text.starts_with('-')) && wordsNumber(text)) {
    const auto before = previous ? previous->level() : std::nullopt;
    if (!before) {
      throw ToolFailure(ToolFailure::Kind::precondition,
                        "The " + titleLowered + " can't be read, so it can't be turned up or down from where it is.");
    }
    return SettingValue::ofLevel(std::clamp(std::round(*before + *wordsNumber(text)), 0.0, 100.0));
  }
  std::string bare = text;
  std::erase(bare, '%');
  const auto level = wordsNumber(bare);
  if (!level || *level < 0 || *level > 100) {
    throw ToolFailure(ToolFailure::Kind::invalid,
                      "The " + titleLowered + " is a level from 0 to 100, not " + text + ".");
  }
  return SettingValue::ofLevel(*level);
}

bool isFolderAt(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool existsAt(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

SettingValue wordsPicture(const std::string& text, const std::string& home) {
  const std::string path = expandedPath(text, home);
  const std::string name = ScopePlaces::lastComponentOf(path);
  if (!existsAt(path) || isFolderAt(path)) {
    throw ToolFailure(ToolFailure::Kind::notFound, name + " isn't there anymore, so it can't be the wallpaper.");
  }
  const auto dot = name.rfind('.');
  const auto type = dot == std::string::npos || dot == 0
                        ? std::nullopt
                        : platform::ContentType::forFilenameExtension(std::string_view(name).substr(dot + 1));
  if (!type || !type->conforms(platform::ContentType::image())) {
    throw ToolFailure(ToolFailure::Kind::invalid, name + " isn't a picture, so it can't be the wallpaper.");
  }
  return SettingValue::ofText(path);
}

// The sentences that flip between two wordings by a flag.
std::string byFlag(const SettingValue& value, const char* on, const char* off) {
  return value.flag().value_or(false) ? on : off;
}

std::string finderSentence(MacSetting setting, const SettingValue& value, bool done) {
  const char* what = setting == MacSetting::hiddenFiles      ? "hidden files in Finder"
                     : setting == MacSetting::fileExtensions ? "every file name's extension in Finder"
                     : setting == MacSetting::pathBar        ? "the path bar in Finder"
                                                             : "the status bar in Finder";
  const bool on = value.flag().value_or(false);
  if (done) return std::string(on ? "Showed " : "Hid ") + what;
  return std::string(on ? "Show " : "Hide ") + what;
}

}  // namespace

namespace SettingWords {

std::optional<MacSetting> named(const std::string& text) { return fromString<MacSetting>(text); }

SettingValue parseValue(MacSetting setting, const std::string& text, const std::optional<SettingValue>& previous,
                        MacControl& control, const std::string& home) {
  const std::string lowered = lowercased(text);
  switch (setting) {
    case MacSetting::appearance:
      if (lowered == "dark" || lowered == "light") return SettingValue::ofText(lowered);
      throw ToolFailure(ToolFailure::Kind::invalid,
                        "Ostrin sets the appearance to Dark or Light, not " + text + ".");
    case MacSetting::volume:
    case MacSetting::dockSize:
      return wordsLevel(setting, text, previous);
    case MacSetting::wallpaper:
      return wordsPicture(text, home);
    case MacSetting::dockPosition:
      if (lowered == "left" || lowered == "bottom" || lowered == "right") return SettingValue::ofText(lowered);
      throw ToolFailure(ToolFailure::Kind::invalid,
                        "The Dock sits on the left, the bottom or the right, not " + text + ".");
    case MacSetting::screenshotFolder: {
      const std::string path = expandedPath(text, home);
      if (isFolderAt(path)) return SettingValue::ofText(path);
      throw ToolFailure(ToolFailure::Kind::notFound,
                        "There's no folder at " + path + ", so screenshots can't be saved there.");
    }
    case MacSetting::screenshotFormat:
      for (const char* format : {"png", "jpg", "heic", "pdf", "tiff", "gif"}) {
        if (lowered == format) return SettingValue::ofText(lowered);
      }
      throw ToolFailure(ToolFailure::Kind::invalid,
                        "Screenshots can be saved as PNG, JPEG, HEIC, PDF, TIFF or GIF, not " + text + ".");
    case MacSetting::defaultBrowser: {
      const auto browsers = control.browsers();
      for (const auto& browser : browsers) {
        if (lowercased(browser) == lowered) return SettingValue::ofText(browser);
      }
      throw ToolFailure(ToolFailure::Kind::notFound,
                        text + " isn't a browser on this Mac. The browsers here are " + orList(browsers) + ".");
    }
    case MacSetting::muted:
    case MacSetting::wifi:
    case MacSetting::dockHides:
    case MacSetting::dockMagnifies:
    case MacSetting::hiddenFiles:
    case MacSetting::fileExtensions:
    case MacSetting::pathBar:
    case MacSetting::statusBar:
      if (const auto on = onOffWord(lowered)) return SettingValue::ofFlag(*on);
      throw ToolFailure(ToolFailure::Kind::invalid, title(setting) + " is on or off, not " + text + ".");
  }
  throw ToolFailure(ToolFailure::Kind::invalid, text + " is not a value Ostrin sets.");
}

std::string turnSentence(const std::string& name, bool on, bool done) {
  return std::string(done ? "Turned " : "Turn ") + (on ? "on" : "off") + " " + name;
}

std::string changeSentence(MacSetting setting, const SettingValue& value, bool done) {
  const auto* text = value.textValue();
  const auto level = value.level();
  const auto flag = value.flag();
  switch (setting) {
    case MacSetting::appearance:
      if (text) return std::string(done ? "Switched" : "Switch") + " to " + modeOf(value) + " Mode";
      break;
    case MacSetting::volume:
      if (level) return "Set the volume to " + wholeLevelText(*level) + "%";
      break;
    case MacSetting::muted:
      if (flag && *flag) return done ? "Muted the sound" : "Mute the sound";
      if (flag) return done ? "Turned the sound back on" : "Turn the sound back on";
      break;
    case MacSetting::wifi:
      if (flag) return turnSentence("Wi-Fi", *flag, done);
      break;
    case MacSetting::wallpaper:
      if (text) return "Set " + ScopePlaces::lastComponentOf(*text) + " as the wallpaper";
      break;
    case MacSetting::dockHides:
      if (flag && *flag) return done ? "Set the Dock to hide automatically" : "Hide the Dock automatically";
      if (flag) return done ? "Set the Dock to always show" : "Always show the Dock";
      break;
    case MacSetting::dockSize:
      if (level) return "Set the Dock's size to " + wholeLevelText(*level) + "%";
      break;
    case MacSetting::dockMagnifies:
      if (flag) return turnSentence("Dock magnification", *flag, done);
      break;
    case MacSetting::dockPosition:
      if (text) return std::string(done ? "Moved" : "Move") + " the Dock to the " + *text;
      break;
    case MacSetting::hiddenFiles:
    case MacSetting::fileExtensions:
    case MacSetting::pathBar:
    case MacSetting::statusBar:
      if (flag) return finderSentence(setting, value, done);
      break;
    case MacSetting::screenshotFolder:
      if (text) return std::string(done ? "Saved" : "Save") + " screenshots to " + ScopePlaces::lastComponentOf(*text);
      break;
    case MacSetting::screenshotFormat:
      if (text) return std::string(done ? "Saved" : "Save") + " screenshots as " + value.words(setting);
      break;
    case MacSetting::defaultBrowser:
      if (text) return std::string(done ? "Made" : "Make") + " " + *text + " the default browser";
      break;
  }
  return "Set " + lowerFirstOf(title(setting)) + " to " + value.words(setting);
}

std::string nowSentence(MacSetting setting, const SettingValue& value, const std::optional<SettingValue>& before) {
  const auto* text = value.textValue();
  const auto level = value.level();
  const auto flag = value.flag();
  const std::string wasPart =
      before ? " It was " + before->words(setting) + "." : std::string();
  switch (setting) {
    case MacSetting::appearance:
      if (text) return "Your Mac is in " + modeOf(value) + " Mode now.";
      break;
    case MacSetting::volume:
      if (level) return "The volume is at " + wholeLevelText(*level) + "% now." + wasPart;
      break;
    case MacSetting::muted:
      if (flag) return byFlag(value, "Your Mac is muted now.", "The sound is back on.");
      break;
    case MacSetting::wifi:
      if (flag) return byFlag(value, "Wi-Fi is on now.", "Wi-Fi is off now. Say “turn on Wi-Fi” to turn it back on.");
      break;
    case MacSetting::wallpaper:
      if (text) return ScopePlaces::lastComponentOf(*text) + " is your wallpaper now.";
      break;
    case MacSetting::dockHides:
      if (flag) {
        return byFlag(value,
                      "The Dock hides by itself now: move the pointer to the edge of the screen to show it.",
                      "The Dock shows all the time now.");
      }
      break;
    case MacSetting::dockSize:
      if (level) return "The Dock's size is " + wholeLevelText(*level) + "% now." + wasPart;
      break;
    case MacSetting::dockMagnifies:
      if (flag) return byFlag(value, "Dock magnification is on now.", "Dock magnification is off now.");
      break;
    case MacSetting::dockPosition:
      if (text) return "The Dock is on the " + *text + " now.";
      break;
    case MacSetting::hiddenFiles:
      if (flag) return byFlag(value, "Finder shows hidden files now.", "Finder hides hidden files again.");
      break;
    case MacSetting::fileExtensions:
      if (flag) {
        return byFlag(value, "Finder shows every file name's extension now.",
                      "Finder hides the extensions it usually hides again.");
      }
      break;
    case MacSetting::pathBar:
      if (flag) {
        return byFlag(value, "Finder's windows show the path bar now.", "Finder's windows hide the path bar now.");
      }
      break;
    case MacSetting::statusBar:
      if (flag) {
        return byFlag(value, "Finder's windows show the status bar now.",
                      "Finder's windows hide the status bar now.");
      }
      break;
    case MacSetting::screenshotFolder:
      if (text) return "Screenshots are saved to " + ScopePlaces::lastComponentOf(*text) + " now.";
      break;
    case MacSetting::screenshotFormat:
      if (text) return "Screenshots are saved as " + value.words(setting) + " now.";
      break;
    case MacSetting::defaultBrowser:
      if (text) return *text + " is your default browser now.";
      break;
  }
  return title(setting) + " is " + value.words(setting) + " now.";
}

std::string alreadySentence(MacSetting setting, const SettingValue& value) {
  const auto* text = value.textValue();
  const auto level = value.level();
  const auto flag = value.flag();
  switch (setting) {
    case MacSetting::appearance:
      if (text) return "Your Mac is already in " + modeOf(value) + " Mode.";
      break;
    case MacSetting::volume:
      if (level) return "The volume is already at " + wholeLevelText(*level) + "%.";
      break;
    case MacSetting::muted:
      if (flag) return byFlag(value, "Your Mac is already muted.", "The sound is already on.");
      break;
    case MacSetting::wallpaper:
      if (text) return ScopePlaces::lastComponentOf(*text) + " is already your wallpaper.";
      break;
    case MacSetting::dockPosition:
      if (text) return "The Dock is already on the " + *text + ".";
      break;
    case MacSetting::screenshotFolder:
      if (text) return "Screenshots are already saved to " + ScopePlaces::lastComponentOf(*text) + ".";
      break;
    case MacSetting::defaultBrowser:
      if (text) return *text + " is already your default browser.";
      break;
    case MacSetting::wifi:
    case MacSetting::dockHides:
    case MacSetting::dockSize:
    case MacSetting::dockMagnifies:
    case MacSetting::hiddenFiles:
    case MacSetting::fileExtensions:
    case MacSetting::pathBar:
    case MacSetting::statusBar:
    case MacSetting::screenshotFormat:
      break;
  }
  return replacingAll(nowSentence(setting, value, std::nullopt), " now.", " already.");
}

std::string undoTitle(MacSetting setting, const SettingValue& value) {
  const auto* text = value.textValue();
  const auto flag = value.flag();
  switch (setting) {
    case MacSetting::muted:
      if (flag) return byFlag(value, "Muted the sound again", "Turned the sound back on");
      break;
    case MacSetting::wifi:
      if (flag) return byFlag(value, "Turned Wi-Fi back on", "Turned Wi-Fi back off");
      break;
    case MacSetting::dockHides:
      if (flag) return byFlag(value, "Set the Dock to hide by itself again", "Set the Dock to show all the time again");
      break;
    case MacSetting::dockMagnifies:
      if (flag) return byFlag(value, "Turned Dock magnification back on", "Turned Dock magnification back off");
      break;
    case MacSetting::dockPosition:
      if (text) return "Put the Dock back on the " + *text;
      break;
    case MacSetting::hiddenFiles:
      if (flag) return byFlag(value, "Finder shows hidden files again", "Finder hides hidden files again");
      break;
    case MacSetting::fileExtensions:
      if (flag) {
        return byFlag(value, "Finder shows every extension again", "Finder hides the extensions it usually hides again");
      }
      break;
    case MacSetting::pathBar:
      if (flag) {
        return byFlag(value, "Finder's windows show the path bar again", "Finder's windows hide the path bar again");
      }
      break;
    case MacSetting::statusBar:
      if (flag) {
        return byFlag(value, "Finder's windows show the status bar again",
                      "Finder's windows hide the status bar again");
      }
      break;
    case MacSetting::screenshotFolder:
      if (text) return "Screenshots are saved to " + ScopePlaces::lastComponentOf(*text) + " again";
      break;
    case MacSetting::screenshotFormat:
      return "Screenshots are saved as " + value.words(setting) + " again";
    case MacSetting::defaultBrowser:
      if (text) return "Made " + *text + " the default browser again";
      break;
    case MacSetting::appearance:
    case MacSetting::volume:
    case MacSetting::wallpaper:
    case MacSetting::dockSize:
      break;
  }
  return "Put the " + lowerFirstOf(title(setting)) + " back to " + value.words(setting);
}

std::string againSentence(MacSetting setting, const SettingValue& value) {
  const auto* text = value.textValue();
  const auto level = value.level();
  const auto flag = value.flag();
  switch (setting) {
    case MacSetting::appearance:
      if (text) return "Your Mac is back in " + modeOf(value) + " Mode.";
      break;
    case MacSetting::volume:
      if (level) return "The volume is back at " + wholeLevelText(*level) + "%.";
      break;
    case MacSetting::muted:
      if (flag) return byFlag(value, "Your Mac is muted again.", "The sound is back on.");
      break;
    case MacSetting::wifi:
      if (flag) return byFlag(value, "Wi-Fi is back on.", "Wi-Fi is off again.");
      break;
    case MacSetting::wallpaper:
      if (text) return ScopePlaces::lastComponentOf(*text) + " is your wallpaper again.";
      break;
    case MacSetting::dockHides:
      if (flag) return byFlag(value, "The Dock hides by itself again.", "The Dock shows all the time again.");
      break;
    case MacSetting::dockSize:
      if (level) return "The Dock's size is back at " + wholeLevelText(*level) + "%.";
      break;
    case MacSetting::dockMagnifies:
      if (flag) return byFlag(value, "Dock magnification is back on.", "Dock magnification is off again.");
      break;
    case MacSetting::dockPosition:
      if (text) return "The Dock is back on the " + *text + ".";
      break;
    case MacSetting::hiddenFiles:
      if (flag) return byFlag(value, "Finder shows hidden files again.", "Finder hides hidden files again.");
      break;
    case MacSetting::fileExtensions:
      if (flag) {
        return byFlag(value, "Finder shows every file name's extension again.",
                      "Finder hides the extensions it usually hides again.");
      }
      break;
    case MacSetting::pathBar:
      if (flag) {
        return byFlag(value, "Finder's windows show the path bar again.", "Finder's windows hide the path bar again.");
      }
      break;
    case MacSetting::statusBar:
      if (flag) {
        return byFlag(value, "Finder's windows show the status bar again.",
                      "Finder's windows hide the status bar again.");
      }
      break;
    case MacSetting::screenshotFolder:
      if (text) return "Screenshots are saved to " + ScopePlaces::lastComponentOf(*text) + " again.";
      break;
    case MacSetting::screenshotFormat:
      if (text) return "Screenshots are saved as " + value.words(setting) + " again.";
      break;
    case MacSetting::defaultBrowser:
      if (text) return *text + " is your default browser again.";
      break;
  }
  return title(setting) + " is back to " + value.words(setting) + ".";
}

SettingsChanged::Row changedRow(MacSetting setting, const SettingValue& value,
                                const std::optional<SettingValue>& before) {
  SettingsChanged::Row row;
  row.setting = setting;
  row.now = value.words(setting);
  if (before) row.before = before->words(setting);
  const bool levelled = setting == MacSetting::volume || setting == MacSetting::dockSize;
  if (levelled && value.level()) row.level = *value.level() / 100;
  if (setting == MacSetting::wallpaper && value.textValue()) row.file = *value.textValue();
  if (levelled && before && before->level()) row.beforeLevel = *before->level() / 100;
  if (setting == MacSetting::wallpaper && before && before->textValue()) row.beforeFile = *before->textValue();
  return row;
}

}  // namespace SettingWords

std::string downloadName(const std::string& path) {
  const std::string name = ScopePlaces::lastComponentOf(path);
  const auto dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return name;
  const std::string ending = lowercased(name.substr(dot + 1));
  for (const char* partial : {"download", "crdownload", "part", "partial", "opdownload", "filepart", "aria2"}) {
    if (ending == partial) return name.substr(0, dot);
  }
  return name;
}

}  // namespace ostrin::tools
