#pragma once
// Whether the displays are asleep, read from the kernel's own record of each
// connected display's power state (/sys/class/drm), and putting them to
// sleep where the desktop lets a program do it (X11's DPMS, through xset
// with a fixed argument vector).

#include <optional>
#include <string>
#include <vector>

namespace ostrin::platform {

struct DisplayConnector {
  // "connected", "disconnected".
  std::string status;
  // "On", "Off", "Standby", "Suspend".
  std::string dpms;
};

// True when every connected display is off, false when one is on; none
// without a connected display.
std::optional<bool> displaysAsleep(const std::vector<DisplayConnector>& connectors);
// The connectors under a drm root ("/sys/class/drm"), each "card*-*" folder.
std::vector<DisplayConnector> readDisplayConnectors(const std::string& drmRoot);

// /usr/bin/xset dpms force off.
std::vector<std::string> displaySleepArguments();
// Whether xset was there, in an X11 session, and said it was done.
bool putDisplaysToSleep();

}  // namespace ostrin::platform
