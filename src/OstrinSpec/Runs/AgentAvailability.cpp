#include "OstrinSpec/Runs/AgentAvailability.hpp"

#include <chrono>

namespace ostrin {
namespace {

constexpr std::string_view settingsScheme = "x-apple.systempreferences:";

}  // namespace

std::string message(AgentAvailability availability) {
  switch (availability) {
    case AgentAvailability::ready: return "The agent is ready.";
    case AgentAvailability::needsAppleSilicon: return "The agent needs a Mac with Apple silicon.";
    case AgentAvailability::underRosetta: return "The agent can’t run while Ostrin is opened with Rosetta.";
    case AgentAvailability::needsNewerMacOS:
      return "The agent needs macOS " + std::to_string(minimumMacOS) + " or later.";
    case AgentAvailability::notEligible: return "The agent needs a Mac that runs Apple Intelligence.";
    case AgentAvailability::appleIntelligenceOff: return "Turn on Apple Intelligence to use the agent.";
    case AgentAvailability::gettingReady: return "Apple Intelligence is getting ready.";
    case AgentAvailability::unavailable: return "Apple Intelligence isn’t available right now.";
  }
  return {};
}

std::string nextStep(AgentAvailability availability) {
  switch (availability) {
    case AgentAvailability::ready: return "";
    case AgentAvailability::needsAppleSilicon:
    case AgentAvailability::notEligible: return "Home, search, Clean up and Health work on this Mac.";
    case AgentAvailability::underRosetta:
      return "In Finder, choose Ostrin, then File ▸ Get Info, and turn off Open using Rosetta. Then open Ostrin again.";
    case AgentAvailability::needsNewerMacOS:
      return "Update this Mac in Software Update. Home, search, Clean up and Health work now.";
    case AgentAvailability::appleIntelligenceOff:
      return "It’s in System Settings. The agent turns on as soon as it’s on. Home, search, Clean up and Health work "
             "now.";
    case AgentAvailability::gettingReady:
      return "macOS is downloading its model. It shows how far along it is in System Settings, and the agent turns "
             "on by itself when it’s done.";
    case AgentAvailability::unavailable:
      return "Ostrin checks again by itself. Home, search, Clean up and Health work now.";
  }
  return {};
}

std::string advice(AgentAvailability availability) {
  if (isReady(availability)) return "";
  return message(availability) + " " + nextStep(availability);
}

AgentAvailabilityAction action(AgentAvailability availability) {
  switch (availability) {
    case AgentAvailability::needsNewerMacOS: return AgentAvailabilityAction::softwareUpdate;
    case AgentAvailability::appleIntelligenceOff: return AgentAvailabilityAction::appleIntelligenceSettings;
    case AgentAvailability::gettingReady: return AgentAvailabilityAction::progress;
    case AgentAvailability::ready:
    case AgentAvailability::needsAppleSilicon:
    case AgentAvailability::underRosetta:
    case AgentAvailability::notEligible:
    case AgentAvailability::unavailable: return AgentAvailabilityAction::none;
  }
  return AgentAvailabilityAction::none;
}

std::optional<std::string> actionTitle(AgentAvailability availability) {
  switch (action(availability)) {
    case AgentAvailabilityAction::softwareUpdate: return "Open Software Update";
    case AgentAvailabilityAction::appleIntelligenceSettings: return "Open Apple Intelligence Settings";
    case AgentAvailabilityAction::progress: return "Show Progress";
    case AgentAvailabilityAction::none: return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::string> settingsAddress(AgentAvailability availability) {
  switch (action(availability)) {
    case AgentAvailabilityAction::softwareUpdate:
      return std::string(settingsScheme) + "com.apple.Software-Update-Settings.extension";
    case AgentAvailabilityAction::appleIntelligenceSettings:
    case AgentAvailabilityAction::progress: return std::string(settingsScheme) + "com.apple.Siri-Settings.extension";
    case AgentAvailabilityAction::none: return std::nullopt;
  }
  return std::nullopt;
}

bool isReady(AgentAvailability availability) {
  return availability == AgentAvailability::ready;
}

bool comesFromSystem(AgentAvailability availability) {
  switch (availability) {
    case AgentAvailability::notEligible:
    case AgentAvailability::appleIntelligenceOff:
    case AgentAvailability::gettingReady:
    case AgentAvailability::unavailable: return true;
    case AgentAvailability::ready:
    case AgentAvailability::needsAppleSilicon:
    case AgentAvailability::underRosetta:
    case AgentAvailability::needsNewerMacOS: return false;
  }
  return false;
}

std::string downloadingText(Date since, Date now) {
  // duration_cast truncates toward zero, so a moment in the future gives 0 or less.
  const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(now - since).count();
  if (minutes < 1) return "Downloading now";
  if (minutes < 60) return "Downloading for " + std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes");
  const auto hours = minutes / 60;
  const auto rest = minutes - hours * 60;
  std::string text = "Downloading for " + std::to_string(hours) + (hours == 1 ? " hour" : " hours");
  if (rest != 0) text += " " + std::to_string(rest) + " min";
  return text;
}

}  // namespace ostrin
