#include "OstrinTools/MacControl/WiFiPower.hpp"

#include "OstrinTools/MacControl/MacControlFailure.hpp"

namespace ostrin::tools {

void setWiFiPower(DesktopAccess& desktop, bool on) {
  if (!desktop.hasWiFi()) throw MacControlFailure::notHere("This Mac has no Wi-Fi.");
  if (!desktop.wireless()) {
    throw MacControlFailure::notHere(
        "Wi-Fi can't be switched from Ostrin here: no network service answers on this computer's system bus. "
        "Use the desktop's own Wi-Fi menu.");
  }
  const auto outcome = desktop.setWireless(on);
  if (outcome.done) return;
  if (outcome.error.find("AccessDenied") != std::string::npos ||
      outcome.error.find("PermissionDenied") != std::string::npos) {
    throw MacControlFailure::notHere(
        "This Mac is set to ask an administrator before Wi-Fi is turned on or off, so use Control Center ▸ Wi-Fi.");
  }
  std::string said = outcome.error;
  if (!said.empty() && said.back() != '.') said += '.';
  throw MacControlFailure::failed(said);
}

}  // namespace ostrin::tools
