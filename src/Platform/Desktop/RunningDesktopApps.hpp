#pragma once
// Which installed desktop apps are running, process by process: a process
// belongs to the entry its launch environment names (when it names this very
// process), else to the entry of the systemd scope or service it runs in
// (Flatpak apps included), else to the entry whose program it runs. A process
// started by another process of the same app is part of that one. The readers
// are pure functions over text; the walk takes the process folder as a path
// so that it runs on saved samples.

#include "Platform/Desktop/DesktopEntries.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::platform {

// The desktop file a process's environment (/proc/<pid>/environ: entries
// ended by NUL bytes) says launched it, as a file name ("org.gnome.Gedit.desktop"),
// when its GIO_LAUNCHED_DESKTOP_FILE_PID names the process itself.
std::optional<std::string> launchedEntryFile(std::string_view environment, std::int64_t pid);

// The id, among the given ids, of the app whose systemd scope or service a
// process's cgroup file (/proc/<pid>/cgroup) names ("app-gnome-org.gnome.Gedit-4711.scope",
// "app-flatpak-org.gimp.GIMP-12.scope", "app-org.kde.kate@ab12.service");
// the longest id that the unit names whole wins.
std::optional<std::string> entryIdOfCgroup(std::string_view cgroup, const std::vector<std::string>& ids);

struct RunningDesktopApp {
  std::int64_t pid = 0;
  DesktopEntry entry;

  bool operator==(const RunningDesktopApp&) const = default;
};

// The running apps of the user among the entries, by process id ascending.
// Empty when the process folder cannot be read.
std::vector<RunningDesktopApp> runningDesktopApps(const std::string& processes, std::uint32_t user,
                                                  const std::vector<DesktopEntry>& entries);

}  // namespace ostrin::platform
