#include "Platform/Desktop/DesktopEntries.hpp"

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

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The escapes every string value of a desktop entry may hold.
std::string unescapedValue(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    switch (value[++i]) {
      case 's': out += ' '; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case '\\': out += '\\'; break;
      default:
        out += '\\';
        out += value[i];
    }
  }
  return out;
}

// The locale keys of a language, the most specific first:
// lang_COUNTRY@MODIFIER, lang_COUNTRY, lang@MODIFIER, lang.
std::vector<std::string> localeKeys(std::string_view language) {
  std::string_view rest = language;
  std::string_view modifier;
  if (const auto at = rest.find('@'); at != std::string_view::npos) {
    modifier = rest.substr(at + 1);
    rest = rest.substr(0, at);
  }
  if (const auto dot = rest.find('.'); dot != std::string_view::npos) rest = rest.substr(0, dot);
  std::string_view country;
  std::string_view lang = rest;
  if (const auto underscore = rest.find('_'); underscore != std::string_view::npos) {
    country = rest.substr(underscore + 1);
    lang = rest.substr(0, underscore);
  }
  if (lang.empty() || lang == "C" || lang == "POSIX") return {};
  const std::string withCountry = std::string(lang) + "_" + std::string(country);
  const std::string withModifier = "@" + std::string(modifier);
  std::vector<std::string> keys;
  if (!country.empty() && !modifier.empty()) keys.push_back(withCountry + withModifier);
  if (!country.empty()) keys.push_back(withCountry);
  if (!modifier.empty()) keys.push_back(std::string(lang) + withModifier);
  keys.emplace_back(lang);
  return keys;
}

// The arguments of an Exec value, its quoting undone.
std::vector<std::string> execArguments(std::string_view exec) {
  std::vector<std::string> arguments;
  std::string current;
  bool inQuotes = false;
  bool started = false;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (inQuotes) {
      if (c == '\\' && i + 1 < exec.size()) {
        current += exec[++i];
      } else if (c == '"') {
        inQuotes = false;
      } else {
        current += c;
      }
    } else if (c == '"') {
      inQuotes = true;
      started = true;
    } else if (c == ' ' || c == '\t') {
      if (started) arguments.push_back(std::exchange(current, {}));
      started = false;
    } else {
      current += c;
      started = true;
    }
  }
  if (started) arguments.push_back(std::move(current));
  return arguments;
}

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
  std::map<std::string, std::string, std::less<>> values;
  bool inEntry = false;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line.starts_with('#')) continue;
    if (line.starts_with('[')) {
      inEntry = line == "[Desktop Entry]";
      continue;
    }
    const auto equals = line.find('=');
    if (!inEntry || equals == std::string_view::npos) continue;
    values.try_emplace(std::string(trimmed(line.substr(0, equals))), std::string(trimmed(line.substr(equals + 1))));
  }
  const auto value = [&](std::string_view key) -> std::string {
    const auto found = values.find(key);
    return found == values.end() ? std::string() : found->second;
  };
  if (value("Type") != "Application" || value("NoDisplay") == "true" || value("Hidden") == "true" ||
      value("Terminal") == "true")
    return std::nullopt;
  DesktopEntry entry;
  entry.exec = unescapedValue(value("Exec"));
  if (execArguments(entry.exec).empty()) return std::nullopt;
  entry.name = value("Name");
  for (const auto& key : localeKeys(language)) {
    if (const auto found = values.find("Name[" + key + "]"); found != values.end()) {
      entry.name = found->second;
      break;
    }
  }
  entry.name = unescapedValue(entry.name);
  if (entry.name.empty()) return std::nullopt;
  entry.mimeTypes = listValue(value("MimeType"));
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
