#pragma once
// The desktop apps the person has running: the processes of this user whose
// program an application's desktop entry launches, named as that entry names
// the app. An app made of several processes counts once for each process that
// its own program did not start. The readers of desktop entries and of /proc
// files are pure functions over text; the walk takes its folders as paths so
// that it runs on saved samples.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::platform {

// A graphical app that a desktop entry launches.
struct DesktopApp {
  // The entry's name in the language asked for, else its plain name.
  std::string name;
  // The file name of the program it runs ("gedit"), without its folder.
  std::string program;

  bool operator==(const DesktopApp&) const = default;
};

// The app of a desktop entry's text, with its name in a language such as
// "de_DE" or "sr_RS@latin" (empty for the plain name). None for an entry that
// is not an application, is hidden or kept out of menus, runs in a terminal,
// or whose program is a shell.
std::optional<DesktopApp> readDesktopEntry(std::string_view text, std::string_view language);

// What a process's status file tells about it.
struct ProcessStatus {
  std::int64_t parent = 0;
  // The real user id.
  std::uint32_t user = 0;

  bool operator==(const ProcessStatus&) const = default;
};

// From the text of /proc/<pid>/status; none when "PPid:" or "Uid:" is missing.
std::optional<ProcessStatus> readProcessStatus(std::string_view text);

// The file name of a command line's program (/proc/<pid>/cmdline: arguments
// ended by NUL bytes); empty when there is none.
std::string commandProgram(std::string_view commandLine);

// Where the running apps are read from.
struct RunningAppSources {
  // The process folder, "/proc" on a live system.
  std::string processes;
  // The folders of desktop entries, the most important first: an entry's file
  // name found in an earlier folder hides the same name in a later one.
  std::vector<std::string> applicationFolders;
  std::string language;
  // Only this user's processes count.
  std::uint32_t user = 0;
};

// This session's sources: /proc, the XDG data folders' "applications"
// folders, the language of LC_ALL, LC_MESSAGES or LANG, and this process's user.
RunningAppSources liveRunningAppSources();

// The names of the running apps, sorted by plain text comparison; an app that
// runs twice is named twice. Empty when the process folder cannot be read.
std::vector<std::string> runningAppNames(const RunningAppSources& sources);

}  // namespace ostrin::platform
