#pragma once
// The words of a setting change: how the value text of change_setting
// becomes a value for one setting (with the sentence that refuses one that
// does not fit), and every sentence said about a change: the command, what
// the setting is now, that it already was so, the undo step's title, what it
// is after being put back, and the card row. Pure, except reading a value,
// which looks at files and asks the Mac for its browsers.

#include "OstrinSpec/Health/SettingValue.hpp"
#include "OstrinSpec/Health/SettingsChanged.hpp"

#include <optional>
#include <string>

namespace ostrin::tools {

class MacControl;

namespace SettingWords {

// The setting whose key is exactly the text, case included.
std::optional<MacSetting> named(const std::string& text);

// The value text (trimmed) read for the setting: on-off words, a level or a
// step such as +10 from the previous level, a word, a picture or folder path
// ("~" standing for home), a browser's name. Throws ToolFailure.
SettingValue parseValue(MacSetting setting, const std::string& text, const std::optional<SettingValue>& previous,
                        MacControl& control, const std::string& home);

// "Turn on Wi-Fi" / "Turned on Wi-Fi".
std::string turnSentence(const std::string& name, bool on, bool done);
// The change as a command without a full stop: "Set the volume to 40%".
std::string changeSentence(MacSetting setting, const SettingValue& value, bool done);
// "The volume is at 40% now. It was 25%."
std::string nowSentence(MacSetting setting, const SettingValue& value, const std::optional<SettingValue>& before);
// "Wi-Fi is on already."
std::string alreadySentence(MacSetting setting, const SettingValue& value);
// The title of the undo step that puts the value back, without a full stop.
std::string undoTitle(MacSetting setting, const SettingValue& value);
// What the setting is after the value was put back.
std::string againSentence(MacSetting setting, const SettingValue& value);
// The settings card's row of a change.
SettingsChanged::Row changedRow(MacSetting setting, const SettingValue& value, const std::optional<SettingValue>& before);

}  // namespace SettingWords

// The name a download in progress is shown under: the file name without a
// partial-download ending ("movie.mp4" for "movie.mp4.crdownload").
std::string downloadName(const std::string& path);

}  // namespace ostrin::tools
