#pragma once
// Switching the Wi-Fi radio on or off for the Mac control tools: through
// NetworkManager where it answers, else through the kernel's radio switch.
// Asking for the state the radio is in already is asked like any other.

#include "OstrinTools/MacControl/DesktopAccess.hpp"

namespace ostrin::tools {

// Throws MacControlFailure: "This Mac has no Wi-Fi." where there is no Wi-Fi
// radio, a sentence saying why where it cannot be switched from here, and
// the service's own words where it refuses.
void setWiFiPower(DesktopAccess& desktop, bool on);

}  // namespace ostrin::tools
