#include "Platform/Desktop/DesktopEntries.hpp"

#include "Platform/Desktop/DesktopEntryText.hpp"

#include "Platform/Files/FileText.hpp"
#include "Platform/Files/FolderEntries.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

namespace ostrin::platform {
namespace {

std::vector<std::string> listValue(std::string_view value) {
  std::vector<std::string> items;
  std::string current;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == ';') {
      current += ';';
      ++i;
    } else if (value[i] == ';') {
      if (!current.empty()) items.push_back(std::exchange(current, {}));
    } else {
      current += value[i];
    }
  }
  if (!current.empty()) items.push_back(std::move(current));
  return items;
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::vector<std::string> colonList(const std::string& text) {
  std::vector<std::string> items;
  std::string_view rest = text;
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    if (const auto item = rest.substr(0, colon); !item.empty()) items.emplace_back(item);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return items;
}

bool isFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Adds the entries below the folder, the id prefix growing by each subfolder's
// name and "-"; the first of one id wins.
void walk(const std::string& folder, const std::string& prefix, bool isSystem, std::string_view language,
          std::set<std::string>& seen, std::vector<DesktopEntry>& entries, int depth) {
  auto names = folderEntries(folder).value_or(std::vector<std::string>());
  std::sort(names.begin(), names.end());
  for (const auto& name : names) {
    if (name.starts_with('.')) continue;
    const std::string path = folder + "/" + name;
    if (name.ends_with(".desktop")) {
      const std::string id = prefix + name;
      if (!seen.insert(id).second) continue;
      const auto text = fileText(path);
      if (!text) continue;
      if (auto entry = readApplicationEntry(*text, language)) {
        entry->id = id;
        entry->path = path;
        entry->isSystem = isSystem;
        entries.push_back(std::move(*entry));
      }
    } else if (depth < 4 && isFolder(path)) {
      walk(path, prefix + name + "-", isSystem, language, seen, entries, depth + 1);
    }
  }
}

}  // namespace

std::optional<DesktopEntry> readApplicationEntry(std::string_view text, std::string_view language) {
  const auto values = DesktopEntryValues::read(text);
  if (!values.isShownApplication()) return std::nullopt;
  DesktopEntry entry;
  entry.exec = unescapedValue(values.value("Exec"));
  if (execArguments(entry.exec).empty()) return std::nullopt;
  entry.name = values.localizedName(language);
  if (entry.name.empty()) return std::nullopt;
  entry.mimeTypes = listValue(values.value("MimeType"));
  return entry;
}

std::vector<ApplicationFolder> liveApplicationFolders(const std::string& home) {
  std::string dataHome = environment("XDG_DATA_HOME");
  if (dataHome.empty()) dataHome = home + "/.local/share";
  std::vector<ApplicationFolder> folders{{dataHome + "/applications", false},
                                         {dataHome + "/flatpak/exports/share/applications", false}};
  std::string dataFolders = environment("XDG_DATA_DIRS");
  if (dataFolders.empty()) dataFolders = "/usr/local/share:/usr/share";
  for (const auto& folder : colonList(dataFolders)) folders.push_back({folder + "/applications", true});
  const std::string flatpak = "/var/lib/flatpak/exports/share/applications";
  if (std::none_of(folders.begin(), folders.end(), [&](const auto& f) { return f.path == flatpak; })) {
    folders.push_back({flatpak, true});
  }
  return folders;
}

std::string liveLanguage() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (auto language = environment(variable); !language.empty()) return language;
  }
  return {};
}

std::vector<DesktopEntry> installedEntries(const std::vector<ApplicationFolder>& folders,
                                           std::string_view language) {
  std::set<std::string> seen;
  std::vector<DesktopEntry> entries;
  for (const auto& folder : folders) walk(folder.path, "", folder.isSystem, language, seen, entries, 0);
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  return entries;
}

std::vector<std::string> launchArguments(const DesktopEntry& entry, const std::vector<std::string>& files) {
  std::vector<std::string> arguments;
  for (const auto& argument : execArguments(entry.exec)) {
    if (argument == "%F" || argument == "%U") {
      arguments.insert(arguments.end(), files.begin(), files.end());
      continue;
    }
    std::string out;
    bool dropped = false;
    for (std::size_t i = 0; i < argument.size(); ++i) {
      if (argument[i] != '%' || i + 1 == argument.size()) {
        out += argument[i];
        continue;
      }
      switch (const char code = argument[++i]; code) {
        case '%': out += '%'; break;
        case 'f':
        case 'u':
          if (files.empty()) {
            dropped = out.empty();
          } else {
            out += files.front();
          }
          break;
        case 'c': out += entry.name; break;
        case 'k': out += entry.path; break;
        default: dropped = dropped || out.empty();
      }
    }
    if (!out.empty() || !dropped) arguments.push_back(std::move(out));
  }
  if (!arguments.empty() && arguments.front().empty()) return {};
  return arguments;
}

}  // namespace ostrin::platform
