#include "Platform/Desktop/DisplayPower.hpp"

#include "Platform/Files/FileText.hpp"
#include "Platform/Files/FolderEntries.hpp"
#include "Platform/System/ChildProcess.hpp"

#include <cstdlib>

namespace ostrin::platform {
namespace {

std::string firstLineOf(const std::optional<std::string>& text) {
  if (!text) return {};
  return text->substr(0, text->find('\n'));
}

}  // namespace

std::optional<bool> displaysAsleep(const std::vector<DisplayConnector>& connectors) {
  bool anyConnected = false;
  for (const auto& connector : connectors) {
    if (connector.status != "connected") continue;
    anyConnected = true;
    if (connector.dpms == "On") return false;
  }
  if (!anyConnected) return std::nullopt;
  return true;
}

std::vector<DisplayConnector> readDisplayConnectors(const std::string& drmRoot) {
  std::vector<DisplayConnector> connectors;
  for (const auto& name : folderEntries(drmRoot).value_or(std::vector<std::string>())) {
    if (!name.starts_with("card") || name.find('-') == std::string::npos) continue;
    const std::string folder = drmRoot + "/" + name;
    connectors.push_back({firstLineOf(fileText(folder + "/status")), firstLineOf(fileText(folder + "/dpms"))});
  }
  return connectors;
}

std::vector<std::string> displaySleepArguments() { return {"/usr/bin/xset", "dpms", "force", "off"}; }

bool putDisplaysToSleep() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') return false;
  ChildOptions options;
  options.timeLimit = std::chrono::milliseconds(5000);
  options.environment.push_back(std::string("DISPLAY=") + display);
  if (const char* authority = std::getenv("XAUTHORITY")) options.environment.push_back(std::string("XAUTHORITY=") + authority);
  const auto arguments = displaySleepArguments();
  const ChildRun run = runChild(arguments.front(), arguments, options);
  return run.startError == 0 && run.exitCode == 0;
}

}  // namespace ostrin::platform
