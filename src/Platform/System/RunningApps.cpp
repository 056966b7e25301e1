#include "Platform/System/RunningApps.hpp"

#include "Platform/Desktop/DesktopEntryText.hpp"

#include "Platform/Files/FileText.hpp"
#include "Platform/Files/FolderEntries.hpp"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

namespace ostrin::platform {
namespace {

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::string baseName(std::string_view path) {
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The program an Exec value runs, past "env" and its variable settings.
std::string execProgram(std::string_view exec) {
  const auto arguments = execArguments(exec);
  std::size_t index = 0;
  if (index < arguments.size() && baseName(arguments[index]) == "env") {
    ++index;
    while (index < arguments.size() && arguments[index].find('=') != std::string::npos &&
           !arguments[index].starts_with('/'))
      ++index;
  }
  return index < arguments.size() ? baseName(arguments[index]) : std::string();
}

std::optional<std::int64_t> number(std::string_view text) {
  text = trimmed(text);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  return value;
}

bool isProcessID(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::string> linkTarget(const std::string& path) {
  std::array<char, 4096> buffer{};
  const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) return std::nullopt;
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

struct KnownApp {
  // The desktop file's name, which tells two apps with one name apart.
  std::string entry;
  std::string name;
};

// Programs to the app that runs them; an earlier folder, then an earlier file
// name, wins.
std::map<std::string, KnownApp> knownApps(const RunningAppSources& sources) {
  std::set<std::string> seenEntries;
  std::map<std::string, KnownApp> apps;
  for (const auto& folder : sources.applicationFolders) {
    auto names = folderEntries(folder).value_or(std::vector<std::string>());
    std::sort(names.begin(), names.end());
    for (const auto& name : names) {
      if (!name.ends_with(".desktop") || !seenEntries.insert(name).second) continue;
      const auto text = fileText(folder + "/" + name);
      if (!text) continue;
      if (auto app = readDesktopEntry(*text, sources.language)) {
        apps.try_emplace(app->program, KnownApp{name, app->name});
      }
    }
  }
  return apps;
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

}  // namespace

std::optional<DesktopApp> readDesktopEntry(std::string_view text, std::string_view language) {
  const auto values = DesktopEntryValues::read(text);
  if (!values.isShownApplication()) return std::nullopt;
  std::string exec = unescapedValue(values.value("Exec"));
  std::string program = execProgram(exec.empty() ? unescapedValue(values.value("TryExec")) : exec);
  static const std::set<std::string, std::less<>> shells{"sh", "bash", "dash", "zsh", "env"};
  if (program.empty() || shells.contains(program)) return std::nullopt;
  return DesktopApp{values.localizedName(language), std::move(program)};
}

std::optional<ProcessStatus> readProcessStatus(std::string_view text) {
  std::optional<std::int64_t> parent;
  std::optional<std::int64_t> user;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.starts_with("PPid:")) {
      parent = number(line.substr(5));
    } else if (line.starts_with("Uid:")) {
      std::string_view ids = trimmed(line.substr(4));
      user = number(ids.substr(0, ids.find_first_of(" \t")));
    }
  }
  if (!parent || !user || *user < 0) return std::nullopt;
  return ProcessStatus{*parent, static_cast<std::uint32_t>(*user)};
}

std::string commandProgram(std::string_view commandLine) {
  return baseName(commandLine.substr(0, commandLine.find('\0')));
}

RunningAppSources liveRunningAppSources() {
  RunningAppSources sources;
  sources.processes = "/proc";
  std::string dataHome = environment("XDG_DATA_HOME");
  if (dataHome.empty()) dataHome = environment("HOME") + "/.local/share";
  sources.applicationFolders.push_back(dataHome + "/applications");
  std::string dataFolders = environment("XDG_DATA_DIRS");
  if (dataFolders.empty()) dataFolders = "/usr/local/share:/usr/share";
  std::string_view rest = dataFolders;
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    if (!folder.empty()) sources.applicationFolders.push_back(std::string(folder) + "/applications");
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    sources.language = environment(variable);
    if (!sources.language.empty()) break;
  }
  sources.user = ::getuid();
  return sources;
}

std::vector<std::string> runningAppNames(const RunningAppSources& sources) {
  const auto entries = folderEntries(sources.processes);
  if (!entries) return {};
  const auto apps = knownApps(sources);
  struct Running {
    const KnownApp* app;
    std::int64_t parent;
  };
  std::map<std::int64_t, Running> running;
  for (const auto& entry : *entries) {
    const auto pid = isProcessID(entry) ? number(entry) : std::nullopt;
    if (!pid) continue;
    const std::string folder = sources.processes + "/" + entry;
    const auto statusText = fileText(folder + "/status");
    const auto status = statusText ? readProcessStatus(*statusText) : std::nullopt;
    if (!status || status->user != sources.user) continue;
    std::vector<std::string> programs;
    if (auto executable = linkTarget(folder + "/exe")) programs.push_back(baseName(*executable));
    if (auto command = fileText(folder + "/cmdline")) programs.push_back(commandProgram(*command));
    for (const auto& program : programs) {
      if (const auto found = apps.find(program); found != apps.end()) {
        running.emplace(*pid, Running{&found->second, status->parent});
        break;
      }
    }
  }
  std::vector<std::string> names;
  for (const auto& [pid, process] : running) {
    const auto parent = running.find(process.parent);
    const bool startedByItself = parent != running.end() && parent->second.app == process.app;
    if (!startedByItself && !process.app->name.empty()) names.push_back(process.app->name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace ostrin::platform
