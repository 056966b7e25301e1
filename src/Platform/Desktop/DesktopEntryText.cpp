#include "Platform/Desktop/DesktopEntryText.hpp"

#include <utility>

namespace ostrin::platform {
namespace {

// The locale keys of a language, the most specific first, per the desktop
// entry rules: lang_COUNTRY@MODIFIER, lang_COUNTRY, lang@MODIFIER, lang.
std::vector<std::string> nameLocaleKeys(std::string_view language) {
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

std::string_view trimmedEntryLine(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

DesktopEntryValues DesktopEntryValues::read(std::string_view text) {
  DesktopEntryValues read;
  bool inEntry = false;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = trimmedEntryLine(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line.starts_with('#')) continue;
    if (line.starts_with('[')) {
      inEntry = line == "[Desktop Entry]";
      continue;
    }
    const auto equals = line.find('=');
    if (!inEntry || equals == std::string_view::npos) continue;
    read.values.try_emplace(std::string(trimmedEntryLine(line.substr(0, equals))),
                            std::string(trimmedEntryLine(line.substr(equals + 1))));
  }
  return read;
}

std::string DesktopEntryValues::value(std::string_view key) const {
  const auto found = values.find(key);
  return found == values.end() ? std::string() : found->second;
}

bool DesktopEntryValues::isShownApplication() const {
  return value("Type") == "Application" && value("NoDisplay") != "true" && value("Hidden") != "true" &&
         value("Terminal") != "true";
}

std::string DesktopEntryValues::localizedName(std::string_view language) const {
  for (const auto& key : nameLocaleKeys(language)) {
    if (const auto found = values.find("Name[" + key + "]"); found != values.end()) return unescapedValue(found->second);
  }
  return unescapedValue(value("Name"));
}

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

}  // namespace ostrin::platform
