#pragma once
// The colour scheme the person chose for their desktop, as the freedesktop
// settings portal reports it on the session bus, so that the window follows
// a dark desktop. Where there is no session bus or no portal, nothing is
// known and the caller keeps its own default.

#include <chrono>
#include <cstdint>
#include <optional>

namespace ostrin::platform {

enum class ColourScheme { noPreference, dark, light };

// The portal's number for the scheme: 1 dark, 2 light, anything else none.
ColourScheme colourSchemeOfPortalValue(std::uint32_t value);

// Asks the portal; none when it cannot be asked within the time limit.
std::optional<ColourScheme> desktopColourScheme(
    std::chrono::milliseconds timeLimit = std::chrono::milliseconds(500));

}  // namespace ostrin::platform
