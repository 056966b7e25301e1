#include "Platform/Desktop/FileAssociations.hpp"

#include "Platform/Files/FileText.hpp"

#include <fnmatch.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <set>
#include <utility>

namespace ostrin::platform {
namespace {

std::string_view trimmedText(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    const auto end = text.find('\n');
    out.push_back(trimmedText(text.substr(0, end)));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return out;
}

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  while (true) {
    const auto at = text.find(separator);
    parts.emplace_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text = text.substr(at + 1);
  }
}

std::string lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool hasWildcard(std::string_view pattern) {
  return pattern.find_first_of("*?[") != std::string_view::npos;
}

bool globMatches(const MimeGlob& glob, std::string_view name) {
  const std::string pattern = glob.caseSensitive ? glob.pattern : lowered(glob.pattern);
  const std::string subject = glob.caseSensitive ? std::string(name) : lowered(name);
  return ::fnmatch(pattern.c_str(), subject.c_str(), 0) == 0;
}

const DesktopEntry* installed(std::string_view id, const std::vector<DesktopEntry>& entries) {
  const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.id == id; });
  return found == entries.end() ? nullptr : &*found;
}

bool isRemoved(std::string_view type, std::string_view id, const std::vector<MimeAssociations>& lists) {
  for (const auto& list : lists) {
    const auto found = list.removed.find(std::string(type));
    if (found != list.removed.end() && std::find(found->second.begin(), found->second.end(), id) != found->second.end())
      return true;
  }
  return false;
}

std::string environmentOf(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::vector<std::string> colonSeparated(const std::string& text) {
  std::vector<std::string> items;
  for (auto& item : split(text, ':')) {
    if (!item.empty()) items.push_back(std::move(item));
  }
  return items;
}

}  // namespace

std::vector<MimeGlob> readMimeGlobs(std::string_view text) {
  std::vector<MimeGlob> globs;
  for (const auto line : lines(text)) {
    if (line.empty() || line.starts_with('#')) continue;
    const auto fields = split(line, ':');
    if (fields.size() < 3 || fields[1].empty() || fields[2].empty()) continue;
    MimeGlob glob;
    const auto& weight = fields[0];
    if (std::from_chars(weight.data(), weight.data() + weight.size(), glob.weight).ec != std::errc()) continue;
    glob.type = fields[1];
    glob.pattern = fields[2];
    glob.caseSensitive = fields.size() > 3 && fields[3].find("cs") != std::string::npos;
    globs.push_back(std::move(glob));
  }
  return globs;
}

std::optional<std::string> mimeTypeForName(std::string_view name, const std::vector<MimeGlob>& globs) {
  const MimeGlob* best = nullptr;
  for (const auto& glob : globs) {
    if (!hasWildcard(glob.pattern) && globMatches(glob, name)) return glob.type;
  }
  for (const auto& glob : globs) {
    if (!hasWildcard(glob.pattern) || !globMatches(glob, name)) continue;
    if (!best || glob.weight > best->weight ||
        (glob.weight == best->weight && glob.pattern.size() > best->pattern.size()))
      best = &glob;
  }
  return best ? std::optional<std::string>(best->type) : std::nullopt;
}

MimeAssociations readMimeApps(std::string_view text) {
  MimeAssociations associations;
  std::map<std::string, std::vector<std::string>>* section = nullptr;
  for (const auto line : lines(text)) {
    if (line.empty() || line.starts_with('#')) continue;
    if (line.starts_with('[')) {
      section = line == "[Default Applications]"   ? &associations.defaults
                : line == "[Added Associations]"   ? &associations.added
                : line == "[Removed Associations]" ? &associations.removed
                                                   : nullptr;
      continue;
    }
    const auto equals = line.find('=');
    if (!section || equals == std::string_view::npos) continue;
    auto& ids = (*section)[std::string(trimmedText(line.substr(0, equals)))];
    for (auto& id : split(trimmedText(line.substr(equals + 1)), ';')) {
      if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(std::move(id));
    }
  }
  return associations;
}

std::vector<DesktopEntry> entriesForType(std::string_view type, const std::vector<MimeAssociations>& lists,
                                         const std::vector<DesktopEntry>& entries) {
  std::vector<DesktopEntry> found;
  std::set<std::string> seen;
  const auto add = [&](std::string_view id) {
    const auto* entry = installed(id, entries);
    if (entry && !isRemoved(type, id, lists) && seen.insert(entry->id).second) found.push_back(*entry);
  };
  using Section = std::map<std::string, std::vector<std::string>> MimeAssociations::*;
  for (const Section section : {&MimeAssociations::defaults, &MimeAssociations::added}) {
    for (const auto& list : lists) {
      const auto ids = (list.*section).find(std::string(type));
      if (ids == (list.*section).end()) continue;
      for (const auto& id : ids->second) add(id);
    }
  }
  for (const auto& entry : entries) {
    if (std::find(entry.mimeTypes.begin(), entry.mimeTypes.end(), type) != entry.mimeTypes.end()) add(entry.id);
  }
  return found;
}

std::optional<DesktopEntry> defaultEntryForType(std::string_view type, const std::vector<MimeAssociations>& lists,
                                                const std::vector<DesktopEntry>& entries) {
  auto all = entriesForType(type, lists, entries);
  if (all.empty()) return std::nullopt;
  return std::move(all.front());
}

AssociationSources liveAssociationSources(const std::string& home) {
  std::string dataHome = environmentOf("XDG_DATA_HOME");
  if (dataHome.empty()) dataHome = home + "/.local/share";
  std::string configHome = environmentOf("XDG_CONFIG_HOME");
  if (configHome.empty()) configHome = home + "/.config";
  std::string dataFolders = environmentOf("XDG_DATA_DIRS");
  if (dataFolders.empty()) dataFolders = "/usr/local/share:/usr/share";
  std::string configFolders = environmentOf("XDG_CONFIG_DIRS");
  if (configFolders.empty()) configFolders = "/etc/xdg";

  std::vector<std::string> listFiles{configHome + "/mimeapps.list"};
  for (const auto& folder : colonSeparated(configFolders)) listFiles.push_back(folder + "/mimeapps.list");
  listFiles.push_back(dataHome + "/applications/mimeapps.list");
  std::vector<std::string> globFiles{dataHome + "/mime/globs2"};
  for (const auto& folder : colonSeparated(dataFolders)) {
    listFiles.push_back(folder + "/applications/mimeapps.list");
    globFiles.push_back(folder + "/mime/globs2");
  }
  AssociationSources sources;
  for (const auto& file : listFiles) {
    if (const auto text = fileText(file)) sources.lists.push_back(readMimeApps(*text));
  }
  for (const auto& file : globFiles) {
    if (const auto text = fileText(file)) {
      auto globs = readMimeGlobs(*text);
      sources.globs.insert(sources.globs.end(), globs.begin(), globs.end());
    }
  }
  return sources;
}

}  // namespace ostrin::platform
