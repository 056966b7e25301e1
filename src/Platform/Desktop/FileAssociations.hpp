#pragma once
// Which app opens which file on this desktop: a file's content type from its
// name through shared-mime-info's glob table, and the apps for a type from the
// mimeapps.list files and the types the installed entries declare. The
// readers are pure functions over text; the live sources are read afresh on
// every call.

#include "Platform/Desktop/DesktopEntries.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::platform {

// One line of shared-mime-info's globs2 table.
struct MimeGlob {
  int weight = 50;
  std::string type;
  // "*.pdf", "README", "*.tar.gz"
  std::string pattern;
  bool caseSensitive = false;

  bool operator==(const MimeGlob&) const = default;
};

// The lines of a globs2 text ("weight:type:pattern[:flags]"); comments and
// lines that do not read are skipped.
std::vector<MimeGlob> readMimeGlobs(std::string_view text);

// The content type of a file name: a literal name first, then the matching
// pattern of highest weight, then the longest pattern; none when no pattern
// matches.
std::optional<std::string> mimeTypeForName(std::string_view name, const std::vector<MimeGlob>& globs);

// What one mimeapps.list says, type by type, in the file's own order.
struct MimeAssociations {
  std::map<std::string, std::vector<std::string>> defaults;
  std::map<std::string, std::vector<std::string>> added;
  std::map<std::string, std::vector<std::string>> removed;

  bool operator==(const MimeAssociations&) const = default;
};

MimeAssociations readMimeApps(std::string_view text);

// The installed entry that opens the type by default: the first listed
// default of the most important list that is installed and not removed, then
// the added associations the same way, then the first installed entry that
// declares the type. None when no app opens it.
std::optional<DesktopEntry> defaultEntryForType(std::string_view type, const std::vector<MimeAssociations>& lists,
                                                const std::vector<DesktopEntry>& entries);

// Every installed entry able to open the type, the default first, each once.
std::vector<DesktopEntry> entriesForType(std::string_view type, const std::vector<MimeAssociations>& lists,
                                         const std::vector<DesktopEntry>& entries);

// The sources of this session.
struct AssociationSources {
  std::vector<MimeGlob> globs;
  // The most important first.
  std::vector<MimeAssociations> lists;
};

// The globs2 tables of the XDG data folders and the mimeapps.list files of
// the person's and the system's configuration and applications folders.
AssociationSources liveAssociationSources(const std::string& home);

}  // namespace ostrin::platform
