#pragma once
// The screen and power acts the Mac control carries out. The three screen
// acts belong to screen_act, the four power acts to power_mac; each has its
// title as a command and the word of the button that approves it. The raw
// text is the case name, matched exactly.

#include "OstrinSpec/Coding/RawValues.hpp"

#include <string>

namespace ostrin::tools {

enum class MacAct { sleepDisplays, lockScreen, startScreenSaver, sleep, restart, shutDown, logOut };

// Sleep, restart, shut down and log out.
bool isPower(MacAct act);
// "Lock the screen", "Restart this Mac".
std::string title(MacAct act);
// "Continue" for the screen acts; "Sleep", "Restart", "Shut Down", "Log Out".
std::string confirmWord(MacAct act);

}  // namespace ostrin::tools

template <>
struct ostrin::RawValues<ostrin::tools::MacAct> {
  static constexpr std::array<std::string_view, 7> texts{"sleepDisplays", "lockScreen", "startScreenSaver", "sleep",
                                                         "restart",       "shutDown",   "logOut"};
};
