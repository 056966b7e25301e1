#pragma once
// What the check-up reads out of this computer's own files, as small typed
// records: the crash reports apport and kdump leave in /var/crash, the
// startup items of XDG autostart and systemd user units, apt's settings for
// updates, and the words for why the computer last woke. Pure functions over
// text; the scans that list folders and read files hand it over.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Coding/RawValues.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::vitals::CheckupParsers {

enum class ReportKind { crash, hang, panic, outOfMemory, heavyUse };

// "crash", "hang", "restart after a problem", "memory ran out", "heavy use".
std::string words(ReportKind kind);

struct Report {
  // The program the report is about; "macOS" for the kernel's own crash.
  std::string app;
  ReportKind kind = ReportKind::crash;
  // The report file's modification date.
  Date date;
  std::string path;
  // The program came with the operating system.
  std::optional<bool> isMacOS;
  bool operator==(const Report&) const = default;
};

// The report a file of a crash folder is, from its name and, for an apport
// report, its first line ("ProblemType: Crash"); none for a file the
// check-up does not count (a package failure, an upload marker).
std::optional<Report> report(std::string_view name, std::optional<std::string_view> firstLine, Date date,
                             std::string path);
// The program an apport report's name stands for: "_usr_bin_gedit.1000" is
// gedit; a stem that is no mangled path is returned whole.
std::string reportApp(std::string_view stem);

// One startup item: an autostart desktop entry or a systemd user unit.
struct LaunchItem {
  std::string label;
  // As the item writes it: a path, or a bare name looked up in the
  // program folders.
  std::optional<std::string> program;
  // The first later argument that is a path: the script the program runs.
  std::optional<std::string> script;
  bool runsAtLoad = false;
  bool keepsAlive = false;
  bool disabled = false;
  bool operator==(const LaunchItem&) const = default;
};

// An autostart desktop entry: it starts at login unless Hidden or
// X-GNOME-Autostart-enabled=false turns it off.
LaunchItem launchItemOfEntry(std::string_view text, std::string_view path);
// A systemd user unit: it starts at login when enabled, and is kept alive
// when it restarts always.
LaunchItem launchItemOfUnit(std::string_view text, std::string_view path, bool enabled);

struct Updates {
  // The names of the updates found and not installed; none when this
  // computer cannot tell them without running the package manager.
  std::optional<std::vector<std::string>> waiting;
  std::optional<bool> automaticCheck;
  std::optional<bool> automaticDownload;
  std::optional<bool> installsMacOS;
  std::optional<bool> installsSecurity;
  std::optional<Date> lastCheck;
  bool operator==(const Updates&) const = default;
};

// apt's settings (the text of apt.conf.d's files in the order apt reads
// them, so a later one wins) with whether unattended-upgrades is installed,
// and the date of apt's last successful list update.
Updates softwareUpdates(std::string_view aptSettings, bool upgraderInstalled, std::optional<Date> lastCheck);

// The words for why the computer woke: "You woke it", "A USB device", …,
// else "Other: " and the reason's first 60 characters.
std::string wakeWords(std::string_view reason);

}  // namespace ostrin::vitals::CheckupParsers

namespace ostrin {

template <>
struct RawValues<vitals::CheckupParsers::ReportKind> {
  static constexpr std::array<std::string_view, 5> texts{"crash", "hang", "panic", "outOfMemory", "heavyUse"};
};

}  // namespace ostrin
