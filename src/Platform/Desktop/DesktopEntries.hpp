#pragma once
// The applications installed on this desktop, as their desktop entries
// describe them: read from the XDG data folders' "applications" folders (and
// Flatpak's exported ones), each known by its desktop-file id. The entry
// reader is a pure function over text; the walk takes its folders as paths so
// that it runs on saved samples.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::platform {

// One application a desktop entry launches.
struct DesktopEntry {
  // The desktop-file id: the entry's path below its applications folder with
  // "/" made "-" ("org.gnome.TextEditor.desktop", "kde-kate.desktop").
  std::string id;
  // The entry file itself.
  std::string path;
  // The entry's name in the language asked for, else its plain name.
  std::string name;
  // The Exec value with its escapes undone, field codes still in it.
  std::string exec;
  // The content types it says it opens, in its own order.
  std::vector<std::string> mimeTypes;
  // Found in a system folder rather than one of the person's own.
  bool isSystem = false;

  bool operator==(const DesktopEntry&) const = default;
};

// The entry of a desktop file's text with its name in a language such as
// "de_DE" or "sr_RS@latin" (empty for the plain name); id, path and isSystem
// are left for the caller. None for an entry that is not an application, is
// hidden or kept out of menus, runs in a terminal, or has nothing to run.
std::optional<DesktopEntry> readApplicationEntry(std::string_view text, std::string_view language);

// A folder of desktop entries.
struct ApplicationFolder {
  std::string path;
  // A folder of the system's rather than one under the person's home.
  bool isSystem = false;
};

// This session's folders, the most important first: the person's data folder
// and Flatpak exports, then each XDG system data folder and the system's
// Flatpak exports.
std::vector<ApplicationFolder> liveApplicationFolders(const std::string& home);

// The language names are read in: LC_ALL, LC_MESSAGES or LANG.
std::string liveLanguage();

// Every application entry of the folders, subfolders included, once per id:
// an id found in an earlier folder hides the same id in a later one, also
// when the earlier entry is hidden (that is how a person removes an app).
// Sorted by id; folders that cannot be read count as empty.
std::vector<DesktopEntry> installedEntries(const std::vector<ApplicationFolder>& folders,
                                           std::string_view language);

// The arguments that launch the entry's program with the files, its field
// codes expanded: %f and %u take the first file, %F and %U every file, %c
// the name, %k the entry's path, %% a "%"; the other codes are dropped. The
// first argument is the program as the entry writes it. Empty when the Exec
// value has no program.
std::vector<std::string> launchArguments(const DesktopEntry& entry, const std::vector<std::string>& files);

}  // namespace ostrin::platform
