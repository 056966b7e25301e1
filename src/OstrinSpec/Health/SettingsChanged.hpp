#pragma once
// The card of a step that changed Mac settings or the keep-awake hold: one row
// per changed setting with what it is now and what it was, the hold in force,
// and whether the Mac sleeps as usual again.

#include "OstrinSpec/Health/AwakeState.hpp"
#include "OstrinSpec/Health/MacSetting.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ostrin {

struct SettingsChanged {
  struct Row {
    MacSetting setting = MacSetting::appearance;
    // The new value in the person's words.
    std::string now;
    // The value before, when it could be read.
    std::optional<std::string> before;
    // For a level setting, the new level as a fraction 0...1.
    std::optional<double> level;
    // For the wallpaper, the new picture's path.
    std::optional<std::string> file;
    std::optional<double> beforeLevel;
    std::optional<std::string> beforeFile;

    bool operator==(const Row&) const = default;
  };

  // In the order of the changes.
  std::vector<Row> rows;
  // The keep-awake hold now in force.
  std::optional<AwakeState> awake;
  // A hold was let go, so the Mac sleeps as usual again.
  bool sleepsAgain = false;

  bool operator==(const SettingsChanged&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const SettingsChanged::Row& value);
void decode(const Decoder& decoder, SettingsChanged::Row& value);
void encode(Encoder& encoder, const SettingsChanged& value);
void decode(const Decoder& decoder, SettingsChanged& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::SettingsChanged::Row> {
  std::size_t operator()(const ostrin::SettingsChanged::Row& value) const noexcept;
};
template <>
struct std::hash<ostrin::SettingsChanged> {
  std::size_t operator()(const ostrin::SettingsChanged& value) const noexcept;
};
