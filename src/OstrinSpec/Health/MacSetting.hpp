#pragma once
// The settings of the Mac that the agent can read and change. The raw text is
// the setting's key and its JSON form.

#include "OstrinSpec/Coding/RawValues.hpp"

namespace ostrin {

enum class MacSetting {
  appearance,
  volume,
  muted,
  wifi,
  wallpaper,
  dockHides,
  dockSize,
  dockMagnifies,
  dockPosition,
  hiddenFiles,
  fileExtensions,
  pathBar,
  statusBar,
  screenshotFolder,
  screenshotFormat,
  defaultBrowser,
};

template <>
struct RawValues<MacSetting> {
  static constexpr std::array<std::string_view, 16> texts{"appearance",    "volume",           "muted",
                                                          "wifi",          "wallpaper",        "dockHides",
                                                          "dockSize",      "dockMagnifies",    "dockPosition",
                                                          "hiddenFiles",   "fileExtensions",   "pathBar",
                                                          "statusBar",     "screenshotFolder", "screenshotFormat",
                                                          "defaultBrowser"};
};

}  // namespace ostrin
