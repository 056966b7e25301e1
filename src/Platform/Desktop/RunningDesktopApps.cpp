#include "Platform/Desktop/RunningDesktopApps.hpp"

#include "Platform/Files/FileText.hpp"
#include "Platform/Files/FolderEntries.hpp"
#include "Platform/System/RunningApps.hpp"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <map>

namespace ostrin::platform {
namespace {

std::string baseName(std::string_view path) {
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::optional<std::int64_t> number(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<std::string> linkTarget(const std::string& path) {
  std::array<char, 4096> buffer{};
  const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) return std::nullopt;
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

// systemd writes "-" inside a unit's name part as "\x2d".
std::string unescapedUnit(std::string_view unit) {
  std::string out;
  for (std::size_t i = 0; i < unit.size(); ++i) {
    if (unit.substr(i, 4) == "\\x2d") {
      out += '-';
      i += 3;
    } else {
      out += unit[i];
    }
  }
  return out;
}

bool boundedAt(std::string_view text, std::size_t at, std::size_t length) {
  const bool before = at == 0 || text[at - 1] == '-';
  const std::size_t end = at + length;
  const bool after = end == text.size() || text[end] == '-' || text[end] == '@';
  return before && after;
}

}  // namespace

std::optional<std::string> launchedEntryFile(std::string_view environment, std::int64_t pid) {
  std::optional<std::string> file;
  std::optional<std::int64_t> launchedPid;
  while (!environment.empty()) {
    const auto end = environment.find('\0');
    const std::string_view entry = environment.substr(0, end);
    environment = end == std::string_view::npos ? std::string_view() : environment.substr(end + 1);
    if (entry.starts_with("GIO_LAUNCHED_DESKTOP_FILE=")) {
      file = baseName(entry.substr(26));
    } else if (entry.starts_with("GIO_LAUNCHED_DESKTOP_FILE_PID=")) {
      launchedPid = number(entry.substr(30));
    }
  }
  if (!file || file->empty() || launchedPid != pid) return std::nullopt;
  return file;
}

std::optional<std::string> entryIdOfCgroup(std::string_view cgroup, const std::vector<std::string>& ids) {
  std::optional<std::string> best;
  while (!cgroup.empty()) {
    const auto end = cgroup.find('\n');
    std::string_view line = cgroup.substr(0, end);
    cgroup = end == std::string_view::npos ? std::string_view() : cgroup.substr(end + 1);
    std::string unit = baseName(line);
    for (const char* suffix : {".scope", ".service"}) {
      if (unit.ends_with(suffix)) unit.resize(unit.size() - std::string_view(suffix).size());
    }
    if (!unit.starts_with("app-")) continue;
    const std::string name = unescapedUnit(std::string_view(unit).substr(4));
    for (const auto& id : ids) {
      const std::string bare = id.ends_with(".desktop") ? id.substr(0, id.size() - 8) : id;
      if (bare.empty() || (best && best->size() >= id.size())) continue;
      for (auto at = name.find(bare); at != std::string::npos; at = name.find(bare, at + 1)) {
        if (boundedAt(name, at, bare.size())) {
          best = id;
          break;
        }
      }
    }
  }
  return best;
}

std::vector<RunningDesktopApp> runningDesktopApps(const std::string& processes, std::uint32_t user,
                                                  const std::vector<DesktopEntry>& entries) {
  const auto names = folderEntries(processes);
  if (!names) return {};
  std::vector<std::string> ids;
  std::map<std::string, const DesktopEntry*> byId;
  std::map<std::string, const DesktopEntry*> byProgram;
  for (const auto& entry : entries) {
    ids.push_back(entry.id);
    byId.emplace(entry.id, &entry);
    const auto arguments = launchArguments(entry, {});
    if (!arguments.empty()) byProgram.emplace(baseName(arguments.front()), &entry);
  }
  struct Running {
    const DesktopEntry* entry;
    std::int64_t parent;
  };
  std::map<std::int64_t, Running> running;
  for (const auto& name : *names) {
    const auto pid = number(name);
    if (!pid) continue;
    const std::string folder = processes + "/" + name;
    const auto statusText = fileText(folder + "/status");
    const auto status = statusText ? readProcessStatus(*statusText) : std::nullopt;
    if (!status || status->user != user) continue;
    const DesktopEntry* entry = nullptr;
    if (const auto environment = fileText(folder + "/environ")) {
      if (const auto file = launchedEntryFile(*environment, *pid)) {
        if (const auto found = byId.find(*file); found != byId.end()) entry = found->second;
      }
    }
    if (!entry) {
      if (const auto cgroup = fileText(folder + "/cgroup")) {
        if (const auto id = entryIdOfCgroup(*cgroup, ids)) entry = byId.at(*id);
      }
    }
    if (!entry) {
      std::vector<std::string> programs;
      if (auto executable = linkTarget(folder + "/exe")) programs.push_back(baseName(*executable));
      if (auto command = fileText(folder + "/cmdline")) programs.push_back(commandProgram(*command));
      for (const auto& program : programs) {
        if (const auto found = byProgram.find(program); found != byProgram.end()) {
          entry = found->second;
          break;
        }
      }
    }
    if (entry) running.emplace(*pid, Running{entry, status->parent});
  }
  std::vector<RunningDesktopApp> apps;
  for (const auto& [pid, process] : running) {
    const auto parent = running.find(process.parent);
    if (parent != running.end() && parent->second.entry == process.entry) continue;
    apps.push_back(RunningDesktopApp{pid, *process.entry});
  }
  return apps;
}

}  // namespace ostrin::platform
