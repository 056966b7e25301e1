#pragma once
// A value of one Mac setting (an on-off flag, a level from 0 to 100, or a
// text such as "dark" or a picture's path), with the ways every part says
// it: its plain text, its words for the person, and whether two values count
// as the same once the system has rounded or spelled them its own way. Also
// each setting's key and title.

#include "OstrinSpec/Health/MacSetting.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace ostrin {

struct SettingValue {
  std::variant<bool, double, std::string> value;

  static SettingValue ofFlag(bool on) { return SettingValue{on}; }
  static SettingValue ofLevel(double level) { return SettingValue{level}; }
  static SettingValue ofText(std::string text) { return SettingValue{std::move(text)}; }

  std::optional<bool> flag() const;
  std::optional<double> level() const;
  // Null unless the value is a text.
  const std::string* textValue() const;

  // "true" or "false"; a whole level without a fraction (50), another in its
  // shortest form (50.5); a text as it is.
  std::string text() const;
  // The value in the person's words for the setting: "Muted", "Always
  // shown", "40%", "Dark", a picture's file name, "JPEG".
  std::string words(MacSetting setting) const;
  // Flags when equal, levels closer than 0.75, texts equal ignoring case or
  // as the same absolute path; values of different kinds never match.
  bool matches(const SettingValue& other) const;

  bool operator==(const SettingValue&) const = default;
};

// A level as a whole number, rounded: "40" for 39.6.
std::string wholeLevelText(double level);
// The setting's identifier text, its case name: "dockSize".
std::string key(MacSetting setting);
// The setting's title for the person: "Dock size", "Sound" for muted.
std::string title(MacSetting setting);

class Encoder;
class Decoder;
void encode(Encoder& encoder, const SettingValue& value);
void decode(const Decoder& decoder, SettingValue& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::SettingValue> {
  std::size_t operator()(const ostrin::SettingValue& value) const noexcept;
};
