#include "OstrinTools/Load/LoadPlan.hpp"

#include <algorithm>
#include <cmath>
#include <set>

namespace ostrin::tools {
namespace {

// Processes the desktop and the system cannot do without, by lower-cased
// command or name.
const std::set<std::string, std::less<>>& neverMovedNames() {
  static const std::set<std::string, std::less<>> names{
      "windowserver",     "dock",           "finder",           "loginwindow",      "systemuiserver",
      "controlcenter",    "coreaudiod",     "notificationcenter", "windowmanager",  "spotlight",
      "mds",              "mds_stores",     "mdworker",         "mdworker_shared",  "launchd",
      "kernel_task",      "useractivityd",  "usereventagent",   "cfprefsd",         "distnoted",
      "trustd",           "secd",           "securityd",        "tccd",             "sharingd",
      "bluetoothd",       "airplayuiagent", "textinputmenuagent", "universalaccessd", "talagent",
      "dock extra",       "wallpaper",      "wallpaperagent",   "screensaverengine", "siri",
      "assistantd",       "corespotlightd", "photoanalysisd",   "mediaanalysisd",   "backupd",
      "timemachine",      "softwareupdated", "accessibility",   "voiceover",        "screencapture",
      "screencaptureui",  "nsurlsessiond",  "fseventsd",        "powerd",           "coreservicesd",
      "lsd",              "pboard",         "iconservicesagent", "quicklookuiservice", "imklaunchagent",
      "universalcontrol", "coreautha",      "authd"};
  return names;
}

const std::set<std::string, std::less<>>& neverQuitBundles() {
  static const std::set<std::string, std::less<>> bundles{
      "com.apple.finder",        "com.apple.dock",          "com.apple.loginwindow",         "com.apple.systemuiserver",
      "com.apple.controlcenter", "com.apple.windowmanager", "com.apple.notificationcenterui"};
  return bundles;
}

constexpr std::array<std::string_view, 7> planSystemPrefixes{
    "/System/", "/usr/", "/bin/", "/sbin/", "/Library/Apple/", "/private/var/db/", "/Library/Developer/CoreSimulator/"};

std::string planLowered(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

bool namesSelf(std::string_view text) {
  const std::string lowered = planLowered(text);
  return lowered == "ostrin" || lowered.starts_with("ostrin ");
}

bool pathNamesBundle(std::string_view path, std::string_view bundle) {
  const std::string inside = "/" + std::string(bundle) + "/";
  const std::string last = "/" + std::string(bundle);
  return path.find(inside) != std::string_view::npos || path.ends_with(last);
}

const LoadApp* frontApp(const LoadReading& reading) {
  for (const auto& app : reading.apps) {
    if (app.isFront) return &app;
  }
  return nullptr;
}

bool byLoad(const LoadProcess& a, const LoadProcess& b) {
  if (a.cpuPercent != b.cpuPercent) return a.cpuPercent > b.cpuPercent;
  return a.pid < b.pid;
}

}  // namespace

bool LoadPlan::isSelf(std::string_view name, std::string_view command, std::string_view path) {
  return namesSelf(name) || namesSelf(command) || pathNamesBundle(path, "Ostrin.app") ||
         pathNamesBundle(path, "Ostrin Lite.app") || pathNamesBundle(path, "Ostrin Kivo.app");
}

bool LoadPlan::isInSystemFolder(std::string_view path) {
  if (path.starts_with("/usr/local/")) return false;
  return std::any_of(planSystemPrefixes.begin(), planSystemPrefixes.end(),
                     [&](std::string_view prefix) { return path.starts_with(prefix); });
}

bool LoadPlan::mayMove(const LoadProcess& process, const LoadReading& reading) {
  if (!process.isMine) return false;
  if (process.pid <= 1 || process.pid == reading.ostrin) return false;
  // A system program the person started may be moved; one the service
  // manager runs, or one whose parentage is unknown, may not.
  if (isInSystemFolder(process.path) && process.isLaunchdJob != false) return false;
  const auto& never = neverMovedNames();
  if (never.contains(planLowered(process.command)) || never.contains(planLowered(process.name))) return false;
  if (isSelf(process.name, process.command, process.path)) return false;
  if (const LoadApp* front = frontApp(reading)) {
    if (process.pid == front->pid) return false;
    if (process.app && *process.app == front->bundle) return false;
    if (process.name == front->name) return false;
  }
  return true;
}

bool LoadPlan::mayQuit(const LoadApp& app, const LoadReading& reading) {
  if (app.isFront) return false;
  if (app.pid < 2 || app.pid == reading.ostrin) return false;
  if (app.bundleIdentifier && neverQuitBundles().contains(planLowered(*app.bundleIdentifier))) return false;
  if (app.bundle.starts_with("/System/Library/")) return false;
  if (isSelf(app.name, app.name, app.bundle)) return false;
  if (app.keepsAwake) return false;
  if (!(app.cpuPercent < appBusyPercent)) return false;
  if (app.memoryBytes < heavyMemory) return false;
  return app.unusedMinutes && *app.unusedMinutes >= idleMinutes;
}

std::vector<LoadApp> LoadPlan::quitsIn(const LoadReading& reading, Quitting quitting) {
  bool open = false;
  switch (quitting) {
    case Quitting::asked:
      open = true;
      break;
    case Quitting::underPressure:
      open = reading.pressure != VitalsSnapshot::Pressure::normal;
      break;
    case Quitting::never:
      open = false;
      break;
  }
  if (!open) return {};
  std::vector<LoadApp> apps;
  for (const auto& app : reading.apps) {
    if (mayQuit(app, reading)) apps.push_back(app);
  }
  std::stable_sort(apps.begin(), apps.end(), [](const LoadApp& a, const LoadApp& b) {
    if (a.memoryBytes != b.memoryBytes) return a.memoryBytes > b.memoryBytes;
    return a.name < b.name;
  });
  if (apps.size() > maxQuits) apps.resize(maxQuits);
  return apps;
}

LoadPlan LoadPlan::make(const LoadReading& reading, bool moving, Quitting quitting) {
  LoadPlan plan;
  if (moving) {
    std::vector<LoadProcess> kept;
    for (const auto& process : reading.processes) {
      // Written so that a processor share that is not a number fails.
      if (!(process.cpuPercent >= busyPercent)) continue;
      if (mayMove(process, reading)) kept.push_back(process);
    }
    std::stable_sort(kept.begin(), kept.end(), byLoad);
    for (auto& process : kept) {
      (process.isBackground ? plan.already : plan.moves).push_back(std::move(process));
    }
    if (plan.moves.size() > maxMoves) plan.moves.resize(maxMoves);
  }
  plan.quits = quitsIn(reading, quitting);
  return plan;
}

std::vector<LoadBalanced::Moved> LoadPlan::moved(const std::vector<LoadProcess>& processes) {
  std::vector<LoadBalanced::Moved> entries;
  for (const auto& process : processes) {
    auto same = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.name == process.name; });
    if (same == entries.end()) {
      entries.push_back({process.name, 1, process.cpuPercent, process.app, process.path});
    } else {
      same->processes += 1;
      same->cpuPercent += process.cpuPercent;
    }
  }
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    if (a.cpuPercent != b.cpuPercent) return a.cpuPercent > b.cpuPercent;
    return a.name < b.name;
  });
  return entries;
}

std::string idleWording(double minutes) {
  // A span that is not a finite number is never measured; it reads as the
  // shortest one rather than as a made-up length.
  if (!std::isfinite(minutes) || minutes < 2) return "minute";
  const auto m = static_cast<std::int64_t>(std::min(minutes, 1e15));
  if (m < 10) return std::to_string(m) + " minutes";
  if (m < 60) return std::to_string(m / 5 * 5) + " minutes";
  if (m < 120) return "hour";
  return std::to_string(m / 60) + " hours";
}

}  // namespace ostrin::tools
