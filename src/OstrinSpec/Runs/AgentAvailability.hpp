#pragma once
// The state of the on-device language model as the system reports it, with
// every sentence, button title and settings address shown about it: on the
// welcome page, the agent page and the summon panel when the agent cannot run,
// and in the failure the absent model client gives for every request.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Coding/RawValues.hpp"

#include <optional>
#include <string>

namespace ostrin {

enum class AgentAvailability {
  ready,
  // An Intel processor.
  needsAppleSilicon,
  // Translated under Rosetta on an Apple silicon Mac.
  underRosetta,
  needsNewerMacOS,
  // The last four mirror the system's own report on its model.
  notEligible,
  appleIntelligenceOff,
  // Still downloading or preparing the model.
  gettingReady,
  unavailable,
};

template <>
struct RawValues<AgentAvailability> {
  static constexpr std::array<std::string_view, 8> texts{"ready",           "needsAppleSilicon", "underRosetta",
                                                         "needsNewerMacOS", "notEligible",       "appleIntelligenceOff",
                                                         "gettingReady",    "unavailable"};
};

// What the person can do about a state.
enum class AgentAvailabilityAction { softwareUpdate, appleIntelligenceSettings, progress, none };

// The major macOS release the agent needs.
inline constexpr int minimumMacOS = 27;

// One sentence naming the state.
std::string message(AgentAvailability availability);
// What to do, or what still works; empty when ready.
std::string nextStep(AgentAvailability availability);
// The message and the next step; empty when ready.
std::string advice(AgentAvailability availability);
AgentAvailabilityAction action(AgentAvailability availability);
// The title of the one button shown with the state, if it has one.
std::optional<std::string> actionTitle(AgentAvailability availability);
// The System Settings pane that button opens.
std::optional<std::string> settingsAddress(AgentAvailability availability);
bool isReady(AgentAvailability availability);
bool comesFromSystem(AgentAvailability availability);
// The progress line under gettingReady: how long the download has been going.
std::string downloadingText(Date since, Date now);

}  // namespace ostrin
