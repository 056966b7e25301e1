#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinTools/MacControl/MacControl.hpp"
#include "OstrinTools/MacControl/SettingWords.hpp"
#include "OstrinTools/MacWords/MacWords.hpp"
#include "OstrinTools/MacWords/PicturePaths.hpp"
#include "OstrinTools/MacWords/SettingsRequestWords.hpp"
#include "OstrinTools/MacWords/SettingsRequests.hpp"
#include "Platform/Files/ItemFacts.hpp"

#include <cmath>

namespace ostrin::tools {
namespace {

// The most pictures a "Which one" question offers.
constexpr std::size_t offeredPictures = 4;

std::string parentName(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos || slash == 0 ? std::string()
                                                       : ScopePlaces::lastComponentOf(path.substr(0, slash));
}

std::string withoutExtension(const std::string& name) {
  const auto extension = platform::filenameExtension(name);
  return extension.empty() ? name : name.substr(0, name.size() - extension.size() - 1);
}

std::string wholeNumberText(double value) {
  return std::to_string(std::llround(value));
}

// One change_setting step, its approach and its chip.
Compilation settingStep(MacSetting setting, const std::string& value, std::string sentence,
                        std::optional<std::string> reason = std::nullopt) {
  Compilation compilation;
  CompiledStep step;
  step.call = ToolCall{"change_setting", {{"setting", key(setting)}, {"value", value}}};
  step.sentence = std::move(sentence);
  step.reason = std::move(reason);
  compilation.approach = step.sentence;
  compilation.steps.push_back(std::move(step));
  compilation.chips.push_back(Chip{"Setting", title(setting)});
  return compilation;
}

Compilation valueStep(MacSetting setting, const SettingValue& value, const std::string& text,
                      std::optional<std::string> reason = std::nullopt) {
  return settingStep(setting, text, SettingWords::changeSentence(setting, value, false), std::move(reason));
}

}  // namespace

Compilation SettingsRequests::compileSet(MacSetting setting, const MacTarget& target, std::string_view request,
                                         const Tools& tools) const {
  if (!tools.contains("change_setting")) {
    return Compilation::finished(
        "Changing your Mac's settings isn't switched on in this copy of Ostrin, so nothing was changed. You can change "
        "it " + placePhrase(setting) + ".",
        Compilation::Ending::answered);
  }
  if (const auto* flag = target.as<MacTarget::Flag>()) {
    return valueStep(setting, SettingValue::ofFlag(flag->on), flag->on ? "true" : "false");
  }
  if (const auto* level = target.as<MacTarget::Level>()) {
    return valueStep(setting, SettingValue::ofLevel(level->amount), wholeNumberText(level->amount));
  }
  if (const auto* by = target.as<MacTarget::By>()) {
    const std::string sentence = setting == MacSetting::dockSize
                                     ? (by->step > 0 ? "Make the Dock bigger" : "Make the Dock smaller")
                                     : (by->step > 0 ? "Turn the volume up" : "Turn the volume down");
    return settingStep(setting, (by->step > 0 ? "+" : "") + wholeNumberText(by->step), sentence);
  }
  if (const auto* word = target.as<MacTarget::Word>()) {
    return valueStep(setting, SettingValue::ofText(word->word), word->word);
  }
  if (const auto* named = target.as<MacTarget::Named>()) {
    switch (setting) {
      case MacSetting::wallpaper: return wallpaperStep(named->name, tools);
      case MacSetting::screenshotFolder: return screenshotFolderSteps(named->name, tools);
      case MacSetting::defaultBrowser: return browserStep(named->name);
      case MacSetting::appearance:
      case MacSetting::volume:
      case MacSetting::muted:
      case MacSetting::wifi:
      case MacSetting::dockHides:
      case MacSetting::dockSize:
      case MacSetting::dockMagnifies:
      case MacSetting::dockPosition:
      case MacSetting::hiddenFiles:
      case MacSetting::fileExtensions:
      case MacSetting::pathBar:
      case MacSetting::statusBar:
      case MacSetting::screenshotFormat: return valueStep(setting, SettingValue::ofText(named->name), named->name);
    }
  }
  return carriedPicture(request);
}

Compilation SettingsRequests::wallpaperStep(const std::string& name, const Tools&) const {
  std::vector<std::string> candidates;
  if (auto latest = latestPicture(name)) {
    candidates.push_back(std::move(*latest));
  } else {
    candidates = picturesNamed(name);
  }
  if (candidates.empty()) {
    return Compilation::finished("I couldn't find a picture called \u201C" + name + "\u201D in " + placesInWords() +
                                     ". Say its name as Finder shows it, or drop the picture here.",
                                 Compilation::Ending::answered);
  }
  if (candidates.size() == 1) {
    return valueStep(MacSetting::wallpaper, SettingValue::ofText(candidates.front()), candidates.front());
  }
  if (candidates.size() > offeredPictures) candidates.resize(offeredPictures);
  FollowUp followUp;
  std::vector<std::string> names;
  for (const auto& path : candidates) names.push_back(ScopePlaces::lastComponentOf(path));
  followUp.question = "Which one: " + orList(names) + "?";
  followUp.request = "set my wallpaper to " + name;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    followUp.options.push_back(FollowUp::Option{
        names[i], {lowercased(names[i]), lowercased(withoutExtension(names[i]))}, name, candidates[i]});
  }
  return Compilation::asking(std::move(followUp));
}

Compilation SettingsRequests::screenshotFolderSteps(const std::string& name, const Tools& tools) const {
  if (const auto folder = existingFolder(name)) {
    return valueStep(MacSetting::screenshotFolder, SettingValue::ofText(*folder), *folder);
  }
  const auto target = newFolderTarget(name);
  if (target && tools.contains("make_folder")) {
    const std::string shortName = parentName(*target) + "/" + ScopePlaces::lastComponentOf(*target);
    Compilation compilation;
    CompiledStep make;
    make.call = ToolCall{"make_folder", {{"path", *target}}};
    make.sentence = "Make the folder " + shortName;
    compilation.steps.push_back(std::move(make));
    CompiledStep change;
    change.call = ToolCall{"change_setting", {{"setting", key(MacSetting::screenshotFolder)}, {"value", *target}}};
    change.sentence = SettingWords::changeSentence(MacSetting::screenshotFolder, SettingValue::ofText(*target), false);
    compilation.steps.push_back(std::move(change));
    compilation.approach = "Make " + shortName + ", then save screenshots there";
    compilation.chips = {Chip{"Setting", title(MacSetting::screenshotFolder)}, Chip{"New folder", shortName}};
    return compilation;
  }
  return Compilation::finished("I couldn't find a folder called \u201C" + name +
                                   "\u201D in your home folder, Desktop, Documents or Downloads. Say Desktop, "
                                   "Documents or Downloads, or make the folder first.",
                               Compilation::Ending::answered);
}

Compilation SettingsRequests::browserStep(const std::string& name) const {
  const std::vector<std::string> browsers = control_ ? control_->browsers() : std::vector<std::string>();
  if (const auto browser = matchBrowser(name, browsers)) {
    return valueStep(MacSetting::defaultBrowser, SettingValue::ofText(*browser), *browser,
                     "macOS asks you to confirm it: choose \u201CUse " + *browser + "\u201D.");
  }
  std::string said = sentenceCased(name) + " isn't a browser on this Mac";
  if (browsers.empty()) return Compilation::finished(said + ".", Compilation::Ending::answered);
  return Compilation::finished(said + ". The browsers here are " + replacingAll(orList(browsers), " or ", " and ") + ".",
                               Compilation::Ending::answered);
}

Compilation SettingsRequests::carriedPicture(std::string_view request) const {
  for (const auto& line : RequestWords::listedLines(request)) {
    const std::string path = line.starts_with("~") ? home_ + line.substr(1) : line;
    if (isPicturePath(path)) return valueStep(MacSetting::wallpaper, SettingValue::ofText(path), path);
  }
  return Compilation::asking(MacWords::pictureFollowUp());
}

}  // namespace ostrin::tools
