#pragma once
// The desktop's and the system's services over D-Bus, each call with typed
// arguments: logind for sleep, restart and power off, the session's lock and
// its locked state, and the inhibitor that keeps the machine awake;
// NetworkManager for Wi-Fi; the screen saver service, the session manager
// and the settings portal on the session bus. A service that is not there
// answers as absent, never as done.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ostrin::platform::DesktopBus {

// How a call that changes something came out.
struct Outcome {
  bool done = false;
  // The service's error ("org.freedesktop.DBus.Error.AccessDenied: …"), or
  // why no call was made.
  std::string error;
};

// logind's answer to CanSuspend, CanReboot or CanPowerOff ("yes", "no",
// "challenge", "na"); none without a system bus.
std::optional<std::string> canPower(std::string_view action);
// Suspend, Reboot or PowerOff, without asking for a password.
Outcome power(std::string_view action);
// Whether logind shows this session locked.
std::optional<bool> sessionLocked();

// The screen saver service on the session bus. Any program of the session
// may own its name, so what it answers is a reading, never proof.
Outcome lockScreen();
Outcome startScreenSaver();
// The session manager's log out, without its own confirmation.
Outcome logOut();

// NetworkManager's wireless switch; none without a system bus or the service.
std::optional<bool> wirelessEnabled();
Outcome setWirelessEnabled(bool on);

// The settings portal's color scheme: 0 no preference, 1 dark, 2 light.
std::optional<std::uint32_t> portalColorScheme();

// A logind inhibitor of sleep (and of idle with display) under the why
// given; the descriptor that holds it, or none. Closing it lets go.
std::optional<int> inhibitSleep(bool display, std::string_view why);

}  // namespace ostrin::platform::DesktopBus
