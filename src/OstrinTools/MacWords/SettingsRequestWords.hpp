#pragma once
// The words and sentences about settings and acts that the settings request
// compiler puts together, kept in one place so that every reply names a
// setting, its place in System Settings or an act the same way. Plain
// functions of their arguments.

#include "OstrinTools/MacWords/MacOrder.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ostrin::tools {

// Where the person changes the setting by hand: "in System Settings ▸ Appearance".
std::string placePhrase(MacSetting setting);
// "In System Settings ▸ Wi-Fi, or Control Center, turn Wi-Fi off.", or
// "You can change it " and the place phrase.
std::string whereToChange(MacSetting setting, const SettingValue& value);
// What the person would type to ask for the change ("turn on dark mode"),
// where the setting has such words for the value.
std::optional<std::string> requestWords(MacSetting setting, const SettingValue& value);
// The change as words within a sentence and as a button's title:
// ("turn the sound back on", "Unmute").
std::pair<std::string, std::string> changeWords(MacSetting setting, const SettingValue& value);
// An act's title as a gerund: "Shutting down this Mac".
std::string progressive(std::string_view title);
// A folder as its folders below the home folder ("Desktop ▸ Shots"), or
// elsewhere its own name.
std::string screenshotFolderWords(std::string_view path, std::string_view home);
// The first letter upper-cased, unless the text begins with "macOS".
std::string sentenceCased(std::string_view text);
// The browser a spoken name means among the browsers' names; none when it
// fits none or several.
std::optional<std::string> matchBrowser(std::string_view spoken, const std::vector<std::string>& browsers);
// A picture's or folder's name as names are compared: lower case, runs of
// spaces, "_" and "-" as one space, trimmed.
std::string normalizedName(std::string_view name);

}  // namespace ostrin::tools
