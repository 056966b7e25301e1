#include "OstrinTools/Workspace/SystemWorkspace.hpp"

#include "OstrinTools/Catalog/Arguments.hpp"
#include "Platform/Desktop/DesktopEntries.hpp"
#include "Platform/Desktop/DesktopWindows.hpp"
#include "Platform/Desktop/FileAssociations.hpp"
#include "Platform/Desktop/Launching.hpp"
#include "Platform/Desktop/RunningDesktopApps.hpp"
#include "Platform/Files/FileText.hpp"
#include "Platform/System/DesktopFileManager.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>
#include <system_error>
#include <utility>

namespace ostrin::tools {
namespace {

MacApp appOf(const platform::DesktopEntry& entry) {
  MacApp app;
  app.name = entry.name;
  app.bundleIdentifier = entry.id;
  app.location = entry.path;
  app.isSystem = entry.isSystem;
  return app;
}

std::vector<platform::DesktopEntry> entries(const std::string& home) {
  return platform::installedEntries(platform::liveApplicationFolders(home), platform::liveLanguage());
}

// The entry at a location; the system's "no such file" when it is gone or is
// no application.
platform::DesktopEntry entryAt(const std::string& location) {
  const auto text = platform::fileText(location);
  auto entry = text ? platform::readApplicationEntry(*text, platform::liveLanguage()) : std::nullopt;
  if (!entry) throw std::system_error(ENOENT, std::generic_category(), location);
  entry->path = location;
  return *entry;
}

void launch(const platform::DesktopEntry& entry, const std::vector<std::string>& files) {
  const int error = platform::launchDetached(platform::launchArguments(entry, files));
  if (error != 0) throw std::system_error(error, std::generic_category(), entry.name);
}

std::string contentTypeOf(const std::string& file, const std::vector<platform::MimeGlob>& globs) {
  struct stat info {};
  if (::stat(file.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return "inode/directory";
  const auto slash = file.rfind('/');
  return platform::mimeTypeForName(slash == std::string::npos ? file : file.substr(slash + 1), globs)
      .value_or(std::string());
}

bool hasEnded(std::int32_t pid) {
  struct stat info {};
  return ::stat(("/proc/" + std::to_string(pid)).c_str(), &info) != 0;
}

std::vector<platform::DesktopEntry> entriesForFile(const std::string& home, const std::string& file) {
  const auto sources = platform::liveAssociationSources(home);
  const std::string type = contentTypeOf(file, sources.globs);
  if (type.empty()) return {};
  return platform::entriesForType(type, sources.lists, entries(home));
}

}  // namespace

SystemWorkspace::SystemWorkspace(std::string home) : home_(std::move(home)) {}

SystemWorkspace::~SystemWorkspace() = default;

std::vector<MacApp> SystemWorkspace::runningApps() {
  const auto windows = platform::desktopWindows();
  std::vector<MacApp> apps;
  for (const auto& running : platform::runningDesktopApps("/proc", ::getuid(), entries(home_))) {
    MacApp app = appOf(running.entry);
    app.processIdentifier = static_cast<std::int32_t>(running.pid);
    // Without a window manager to ask, front and hidden stay unknown; an app
    // with no window is not in front, and whether it is hidden is not known.
    if (windows) {
      const auto state = platform::windowState(*windows, running.pid);
      app.isFrontmost = state && state->front;
      if (state) app.isHidden = state->hidden;
    }
    apps.push_back(std::move(app));
  }
  return apps;
}

std::vector<MacApp> SystemWorkspace::installedApps() {
  std::vector<MacApp> apps;
  for (const auto& entry : entries(home_)) apps.push_back(appOf(entry));
  std::stable_sort(apps.begin(), apps.end(), [](const MacApp& a, const MacApp& b) {
    return Arguments::foldedName(a.name) < Arguments::foldedName(b.name);
  });
  return apps;
}

void SystemWorkspace::openApp(const std::string& location) {
  launch(entryAt(location), {});
}

void SystemWorkspace::openFile(const std::string& file, const std::optional<std::string>& app) {
  if (app) return launch(entryAt(*app), {file});
  const auto found = entriesForFile(home_, file);
  if (found.empty()) throw std::system_error(ENOENT, std::generic_category(), file);
  launch(found.front(), {file});
}

std::optional<std::string> SystemWorkspace::defaultAppForFile(const std::string& file) {
  const auto found = entriesForFile(home_, file);
  if (found.empty()) return std::nullopt;
  return found.front().path;
}

std::vector<std::string> SystemWorkspace::appsForFile(const std::string& file) {
  std::vector<std::string> locations;
  for (const auto& entry : entriesForFile(home_, file)) locations.push_back(entry.path);
  return locations;
}

bool SystemWorkspace::reveal(const std::vector<Location>& items) {
  std::vector<std::string> paths;
  paths.reserve(items.size());
  for (const auto& item : items) paths.push_back(item.path);
  return platform::showItemsInFileManager(paths);
}

bool SystemWorkspace::quitApp(const MacApp& app) {
  if (!app.processIdentifier || hasEnded(*app.processIdentifier)) return true;
  // The app's windows are closed the way their close buttons do, so the app
  // itself decides, and may ask about unsaved work. An app with no window to
  // close is left as it is.
  const auto windows = platform::desktopWindows();
  bool asked = false;
  for (const auto& window : windows.value_or(std::vector<platform::DesktopWindow>())) {
    if (window.pid == *app.processIdentifier) asked = platform::askToCloseWindow(window.id) || asked;
  }
  if (!asked) return false;
  for (int check = 0; check < 30 && !hasEnded(*app.processIdentifier); ++check) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return hasEnded(*app.processIdentifier);
}

bool SystemWorkspace::quitsPolitely() const {
  return platform::desktopWindows().has_value();
}

std::vector<MacApp> SystemWorkspace::findApps(std::string_view words) {
  return appsBeginningWith(installedApps(), words);
}

std::string cleanedSearchWords(std::string_view words) {
  std::string cleaned;
  for (const char c : words) {
    if (c != '"' && c != '*' && c != '\\' && c != '\'') cleaned += c;
  }
  const auto first = cleaned.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return cleaned.substr(first, cleaned.find_last_not_of(" \t") - first + 1);
}

std::vector<MacApp> appsBeginningWith(const std::vector<MacApp>& installed, std::string_view words) {
  const std::string key = Arguments::foldedName(cleanedSearchWords(words));
  std::vector<MacApp> found;
  if (key.size() < 2) return found;
  for (const auto& app : installed) {
    if (found.size() == 20) break;
    if (Arguments::foldedName(app.name).starts_with(key)) found.push_back(app);
  }
  return found;
}

}  // namespace ostrin::tools
