#include "OstrinTools/MacWords/SettingsRequestWords.hpp"

#include "OstrinSpec/Language/AppNames.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"
#include "OstrinTools/MacControl/SettingWords.hpp"

#include <algorithm>
#include <cctype>

namespace ostrin::tools {
namespace {

std::string lowerFirst(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

std::string modeWord(const std::string& text) {
  return text == "dark" ? "Dark" : "Light";
}

// What a how-to answer suggests saying for the setting.
std::string howToExample(MacSetting setting, const std::optional<MacTarget>& target) {
  const auto* flag = target ? target->as<MacTarget::Flag>() : nullptr;
  switch (setting) {
    case MacSetting::appearance: {
      const auto* word = target ? target->as<MacTarget::Word>() : nullptr;
      return word && word->word == "light" ? "turn on light mode" : "turn on dark mode";
    }
    case MacSetting::volume: return "set the volume to 40%";
    case MacSetting::muted: return flag && !flag->on ? "unmute" : "mute my Mac";
    case MacSetting::wifi: return flag && flag->on ? "turn on Wi-Fi" : "turn off Wi-Fi";
    case MacSetting::wallpaper: return "make my latest screenshot my wallpaper";
    case MacSetting::dockHides: return "hide the Dock";
    case MacSetting::dockSize: return "make the Dock smaller";
    case MacSetting::dockMagnifies: return "turn on Dock magnification";
    case MacSetting::dockPosition: return "move the Dock to the left";
    case MacSetting::hiddenFiles: return "show hidden files";
    case MacSetting::fileExtensions: return "show all file extensions";
    case MacSetting::pathBar: return "show the path bar";
    case MacSetting::statusBar: return "show the status bar";
    case MacSetting::screenshotFolder: return "save screenshots to Documents";
    case MacSetting::screenshotFormat: return "save screenshots as JPEG";
    case MacSetting::defaultBrowser: return "make Chrome my default browser";
  }
  return {};
}

std::string howToOfAct(MacAct act) {
  switch (act) {
    case MacAct::sleepDisplays:
      return "Set a Hot Corner to Put Display to Sleep, in System Settings \u25B8 Desktop & Dock \u25B8 Hot Corners. "
             "Or just say \u201Cturn off the display\u201D and I'll do it.";
    case MacAct::lockScreen:
      return "Press Control-Command-Q, or choose Apple menu \u25B8 Lock Screen. Or just say \u201Clock my screen\u201D "
             "and I'll do it.";
    case MacAct::startScreenSaver:
      return "Set a Hot Corner to Start Screen Saver, in System Settings \u25B8 Desktop & Dock \u25B8 Hot Corners. "
             "Or just say \u201Cstart the screen saver\u201D and I'll do it.";
    case MacAct::sleep:
      return "Choose Apple menu \u25B8 Sleep. Or just say \u201Cput my Mac to sleep\u201D, and I'll ask before I do it.";
    case MacAct::restart:
      return "Choose Apple menu \u25B8 Restart. Or just say \u201Crestart my Mac\u201D, and I'll ask before I do it.";
    case MacAct::shutDown:
      return "Choose Apple menu \u25B8 Shut Down. Or just say \u201Cshut down my Mac\u201D, and I'll ask before I do it.";
    case MacAct::logOut:
      return "Choose Apple menu \u25B8 Log Out. Or just say \u201Clog me out\u201D, and I'll ask before I do it.";
  }
  return {};
}

}  // namespace

std::string placePhrase(MacSetting setting) {
  switch (setting) {
    case MacSetting::appearance: return "in System Settings \u25B8 Appearance";
    case MacSetting::volume:
    case MacSetting::muted: return "in System Settings \u25B8 Sound, or with the volume keys";
    case MacSetting::wifi: return "in System Settings \u25B8 Wi-Fi, or Control Center";
    case MacSetting::wallpaper: return "in System Settings \u25B8 Wallpaper";
    case MacSetting::dockHides:
    case MacSetting::dockSize:
    case MacSetting::dockMagnifies:
    case MacSetting::dockPosition:
    case MacSetting::defaultBrowser: return "in System Settings \u25B8 Desktop & Dock";
    case MacSetting::hiddenFiles: return "in Finder, with Shift-Command-Period";
    case MacSetting::fileExtensions: return "in Finder \u25B8 Settings \u25B8 Advanced";
    case MacSetting::pathBar:
    case MacSetting::statusBar: return "in Finder's View menu";
    case MacSetting::screenshotFolder:
    case MacSetting::screenshotFormat: return "in the Screenshot app's Options (Shift-Command-5)";
  }
  return {};
}

std::string whereToChange(MacSetting setting, const SettingValue& value) {
  if (setting == MacSetting::wifi && value.flag()) {
    return std::string("In System Settings \u25B8 Wi-Fi, or Control Center, turn Wi-Fi ") +
           (*value.flag() ? "on" : "off") + ".";
  }
  if (setting == MacSetting::appearance && value.textValue()) {
    return "In System Settings \u25B8 Appearance, choose " + modeWord(*value.textValue()) + ".";
  }
  return "You can change it " + placePhrase(setting) + ".";
}

std::optional<std::string> requestWords(MacSetting setting, const SettingValue& value) {
  const auto flag = value.flag();
  switch (setting) {
    case MacSetting::appearance:
      if (const auto* text = value.textValue()) return "turn on " + *text + " mode";
      return std::nullopt;
    case MacSetting::wifi:
      if (flag) return *flag ? "turn on wifi" : "turn off wifi";
      return std::nullopt;
    case MacSetting::dockHides:
      if (flag) return *flag ? "hide the dock" : "always show the dock";
      return std::nullopt;
    case MacSetting::hiddenFiles:
      if (flag) return *flag ? "show hidden files" : "hide hidden files";
      return std::nullopt;
    case MacSetting::fileExtensions:
      if (flag) return *flag ? "show all file extensions" : "hide file extensions";
      return std::nullopt;
    case MacSetting::volume:
    case MacSetting::muted:
    case MacSetting::wallpaper:
    case MacSetting::dockSize:
    case MacSetting::dockMagnifies:
    case MacSetting::dockPosition:
    case MacSetting::pathBar:
    case MacSetting::statusBar:
    case MacSetting::screenshotFolder:
    case MacSetting::screenshotFormat:
    case MacSetting::defaultBrowser:
      return std::nullopt;
  }
  return std::nullopt;
}

std::pair<std::string, std::string> changeWords(MacSetting setting, const SettingValue& value) {
  const auto flag = value.flag();
  if (setting == MacSetting::appearance && value.textValue()) {
    return {"turn on " + modeWord(*value.textValue()) + " Mode", "Turn On"};
  }
  if (setting == MacSetting::muted && flag) {
    return *flag ? std::pair<std::string, std::string>{"mute your Mac", "Mute"}
                 : std::pair<std::string, std::string>{"turn the sound back on", "Unmute"};
  }
  if ((setting == MacSetting::wifi || setting == MacSetting::dockMagnifies) && flag) {
    const std::string name = setting == MacSetting::wifi ? "Wi-Fi" : "Dock magnification";
    return {std::string("turn ") + (*flag ? "on " : "off ") + name, *flag ? "Turn On" : "Turn Off"};
  }
  const std::string sentence = SettingWords::changeSentence(setting, value, false);
  return {lowerFirst(sentence), sentence};
}

std::string MacHowTo::answer() const {
  if (const auto* act = as<Act>()) return howToOfAct(act->act);
  if (const auto* pane = as<Pane>()) {
    std::string text = "It's in System Settings \u25B8 " + pane->order.pane + ": " + pane->order.there + ".";
    if (pane->order.why) text += " (" + sentenceCased(*pane->order.why) + ".)";
    return text + " Say \u201Copen " + pane->order.pane + " settings\u201D and I'll open it.";
  }
  if (as<Awake>()) {
    return "Just say \u201Ckeep my Mac awake for 2 hours\u201D, or \u201Cuntil this download finishes\u201D, and I'll "
           "keep it awake while Ostrin is open. When it sleeps on its own is set in System Settings \u25B8 Energy "
           "(or Battery).";
  }
  if (as<EmptyTrash>()) {
    return "In Finder, choose Finder \u25B8 Empty Trash. Or just say \u201Cempty the trash\u201D: I'll say what's in it "
           "and ask before I empty it.";
  }
  const auto& setting = *as<Setting>();
  const auto* word = setting.target ? setting.target->as<MacTarget::Word>() : nullptr;
  if (setting.setting == MacSetting::appearance && word) {
    return "In System Settings \u25B8 Appearance, choose " + modeWord(word->word) + ". Or just say \u201C" +
           (word->word == "light" ? "turn on light mode" : "turn on dark mode") + "\u201D and I'll do it.";
  }
  return "You can do it " + placePhrase(setting.setting) + ". Or just say \u201C" +
         howToExample(setting.setting, setting.target) + "\u201D and I'll do it.";
}

std::string progressive(std::string_view title) {
  const auto first = title.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::string(title);
  const auto space = title.find(' ', first);
  const std::string word(title.substr(first, space == std::string_view::npos ? std::string_view::npos : space - first));
  const std::string rest = space == std::string_view::npos ? std::string() : std::string(title.substr(space + 1));
  const std::string lower = lowercased(word);
  std::string ing;
  if (lower == "put") {
    ing = "Putting";
  } else if (lower == "shut") {
    ing = "Shutting";
  } else if (lower == "log") {
    ing = "Logging";
  } else if (lower == "lock") {
    ing = "Locking";
  } else if (lower == "restart") {
    ing = "Restarting";
  } else if (lower == "start") {
    ing = "Starting";
  } else {
    ing = word + "ing";
  }
  return space == std::string_view::npos ? ing : ing + " " + rest;
}

std::string screenshotFolderWords(std::string_view path, std::string_view home) {
  const std::string prefix = std::string(home) + (home.ends_with('/') ? "" : "/");
  if (path.starts_with(prefix)) {
    std::string words;
    std::size_t start = prefix.size();
    while (start < path.size()) {
      const auto end = std::min(path.find('/', start), path.size());
      if (end > start) words += (words.empty() ? "" : " \u25B8 ") + std::string(path.substr(start, end - start));
      start = end + 1;
    }
    return words;
  }
  std::string_view trimmed = path;
  while (trimmed.size() > 1 && trimmed.ends_with('/')) trimmed.remove_suffix(1);
  const auto slash = trimmed.rfind('/');
  return std::string(slash == std::string_view::npos || trimmed.size() == 1 ? trimmed : trimmed.substr(slash + 1));
}

std::string sentenceCased(std::string_view text) {
  if (text.empty() || text.starts_with("macOS") || !std::islower(static_cast<unsigned char>(text[0]))) {
    return std::string(text);
  }
  std::string cased(text);
  cased[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(cased[0])));
  return cased;
}

std::optional<std::string> matchBrowser(std::string_view spoken, const std::vector<std::string>& browsers) {
  static const TextPattern appWord(R"re(\s*(?:browser|app)$)re");
  const std::string said = appWord.replacingAll(lowercased(spoken), "");
  for (const auto& browser : browsers) {
    if (lowercased(browser) == said) return browser;
  }
  if (const auto found = AppNames::aliases().find(said); found != AppNames::aliases().end()) {
    for (const auto& name : found->second) {
      for (const auto& browser : browsers) {
        if (lowercased(browser) == lowercased(name)) return browser;
      }
    }
  }
  const auto saidWords = RequestWords::words(said);
  std::vector<std::string> fitting;
  for (const auto& browser : browsers) {
    const auto words = RequestWords::words(browser);
    if (std::all_of(saidWords.begin(), saidWords.end(), [&](const std::string& word) {
          return std::find(words.begin(), words.end(), word) != words.end();
        })) {
      fitting.push_back(browser);
    }
  }
  if (fitting.size() == 1) return fitting.front();
  std::string compact;
  for (const char c : said) {
    if (c != ' ') compact += c;
  }
  const auto length = characterCount(compact);
  if (length < 4) return std::nullopt;
  const int within = length > 6 ? 3 : 2;
  std::vector<std::string> near;
  for (const auto& browser : browsers) {
    auto candidates = RequestWords::words(browser);
    candidates.push_back(replacingAll(lowercased(browser), " ", ""));
    if (std::any_of(candidates.begin(), candidates.end(), [&](const std::string& candidate) {
          return AppNames::distance(candidate, compact) < within;
        })) {
      near.push_back(browser);
    }
  }
  if (near.size() == 1) return near.front();
  return std::nullopt;
}

std::string normalizedName(std::string_view name) {
  static const TextPattern separators(R"re([\s_\-]+)re");
  return std::string(trimmingSpacesAndLineBreaks(separators.replacingAll(lowercased(name), " ")));
}

}  // namespace ostrin::tools
