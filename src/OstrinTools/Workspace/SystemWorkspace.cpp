#include "OstrinTools/Workspace/SystemWorkspace.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Network/Support.hpp"
#include "OstrinTools/Catalog/Arguments.hpp"
#include "Platform/Desktop/DesktopEntries.hpp"
#include "Platform/Desktop/DesktopWindows.hpp"
#include "Platform/Desktop/FileAssociations.hpp"
#include "Platform/Desktop/Launching.hpp"
#include "Platform/Desktop/RunningDesktopApps.hpp"
#include "Platform/Desktop/SettingsPanels.hpp"
#include "Platform/Files/FileText.hpp"
#include "Platform/System/DesktopFileManager.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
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

// The scheme as written: letters, then letters, digits, "+", "-" or ".",
// before the first ":"; none when the link has none.
std::optional<std::string> schemeOf(std::string_view link) {
  const auto colon = link.find(':');
  if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(link[0]))) {
    return std::nullopt;
  }
  const std::string_view scheme = link.substr(0, colon);
  const bool wellFormed = std::all_of(scheme.begin(), scheme.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
  });
  return wellFormed ? std::optional<std::string>(scheme) : std::nullopt;
}

// The host of a link written scheme://[user@]host[:port]/...; empty when it has none.
std::string hostOf(std::string_view link) {
  const auto start = link.find("://");
  if (start == std::string_view::npos) return {};
  std::string_view rest = link.substr(start + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const auto at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  if (rest.starts_with('[')) return std::string(rest.substr(0, rest.find(']') + 1));
  return std::string(rest.substr(0, rest.find(':')));
}

[[noreturn]] void refuse(std::string reason) {
  throw WorkspaceRefusal(WorkspaceRefusal::Code::unsupportedScheme, std::move(reason));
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

std::optional<std::string> SystemWorkspace::defaultAppForLink(const std::string& link) {
  const auto scheme = schemeOf(link);
  if (!scheme) return std::nullopt;
  // System Settings links open in the desktop's Settings app, at the panel
  // the fixed table names.
  if (lowercased(*scheme) == "x-apple.systempreferences") {
    if (!platform::settingsAppHere()) return std::nullopt;
    return "/usr/share/applications/org.gnome.Settings.desktop";
  }
  const auto sources = platform::liveAssociationSources(home_);
  const auto entry = platform::defaultEntryForType("x-scheme-handler/" + lowercased(*scheme), sources.lists,
                                                   entries(home_));
  if (!entry) return std::nullopt;
  return entry->path;
}

void SystemWorkspace::openSettingsLink(const std::string& link) {
  if (auto refusal = linkRefusal(LinkKind::settings, link)) refuse(std::move(*refusal));
  const std::string target = link.substr(link.find(':') + 1);
  const auto question = target.find('?');
  const auto panel = platform::settingsPanelFor(
      std::string_view(target).substr(0, question),
      question == std::string::npos ? std::nullopt : std::optional(std::string_view(target).substr(question + 1)));
  if (!panel || !platform::settingsAppHere()) {
    throw WorkspaceRefusal(WorkspaceRefusal::Code::featureUnsupported,
                           "This computer's Settings app has no panel for this link.");
  }
  if (const int error = platform::launchDetached(platform::settingsPanelArguments(*panel)); error != 0) {
    throw std::system_error(error, std::generic_category(), "the Settings app");
  }
}

std::optional<std::set<std::string>> SystemWorkspace::settingsPaneIdentifiers() {
  if (!platform::settingsAppHere()) return std::nullopt;
  const auto panels = platform::installedPanels("/usr/share/applications");
  std::set<std::string> present;
  for (const auto& identifier : platform::settingsPanelIdentifiers()) {
    if (const auto panel = platform::settingsPanelFor(identifier, std::nullopt); panel && panels.contains(*panel)) {
      present.insert(identifier);
    }
  }
  if (present.empty()) return std::nullopt;
  return present;
}

void SystemWorkspace::openMapsLink(const std::string& link) {
  refuse(linkRefusal(LinkKind::maps, link).value_or("Only Apple Maps links are opened here."));
}

void SystemWorkspace::openWebSearch(const std::string& link) {
  refuse(linkRefusal(LinkKind::webSearch, link).value_or("Only Safari's web search is opened here."));
}

void SystemWorkspace::openWebPage(const std::string& link) {
  if (auto refusal = linkRefusal(LinkKind::webPage, link)) refuse(std::move(*refusal));
  const auto app = defaultAppForLink(link);
  if (!app) throw std::system_error(ENOENT, std::generic_category(), link);
  launch(entryAt(*app), {link});
}

void SystemWorkspace::openSupportMail(const std::string& link) {
  if (auto refusal = linkRefusal(LinkKind::supportMail, link)) refuse(std::move(*refusal));
  const auto app = defaultAppForLink(link);
  if (!app) throw std::system_error(ENOENT, std::generic_category(), link);
  launch(entryAt(*app), {link});
}

std::optional<std::string> linkRefusal(LinkKind kind, std::string_view link) {
  const auto scheme = schemeOf(link);
  const std::string lower = scheme ? lowercased(*scheme) : "";
  switch (kind) {
    case LinkKind::settings:
      if (lower == "x-apple.systempreferences") return std::nullopt;
      return "Only links to System Settings are opened, not " + (scheme ? *scheme : "this kind of link") + ".";
    case LinkKind::maps:
      if (lower == "maps") return std::nullopt;
      return "Only Apple Maps links are opened here.";
    case LinkKind::webPage:
      if (lower == "https" && !hostOf(link).empty()) return std::nullopt;
      return "Only https web pages are opened here.";
    case LinkKind::webSearch:
      if (lower == "x-web-search") return std::nullopt;
      return "Only Safari's web search is opened here.";
    case LinkKind::supportMail:
      if (Support::isSupportMail(link)) return std::nullopt;
      return "Only an email to Ostrin's support is opened here.";
  }
  return "This kind of link is not opened here.";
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
