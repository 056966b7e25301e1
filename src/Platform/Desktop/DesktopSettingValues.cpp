#include "Platform/Desktop/DesktopSettingValues.hpp"

#include "Platform/System/ChildProcess.hpp"

#include <cstdlib>

namespace ostrin::platform {
namespace {

constexpr const char* gsettingsPath = "/usr/bin/gsettings";

std::string_view trimmedLine(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
  return text;
}

ChildOptions settingsOptions() {
  ChildOptions options;
  options.timeLimit = std::chrono::milliseconds(5000);
  options.outputLimit = 64 * 1024;
  for (const char* name : {"XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS", "HOME", "XDG_CONFIG_HOME"}) {
    if (const char* value = std::getenv(name)) options.environment.push_back(std::string(name) + "=" + value);
  }
  return options;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::vector<std::string> settingReadArguments(DesktopKey key) {
  return {gsettingsPath, "get", std::string(key.schema), std::string(key.key)};
}

std::vector<std::string> settingWriteArguments(DesktopKey key, std::string_view gvariantText) {
  return {gsettingsPath, "set", std::string(key.schema), std::string(key.key), std::string(gvariantText)};
}

std::optional<std::string> readQuotedText(std::string_view output) {
  const std::string_view line = trimmedLine(output);
  if (line.size() < 2 || line.front() != '\'' || line.back() != '\'') return std::nullopt;
  std::string text;
  for (std::size_t i = 1; i + 1 < line.size(); ++i) {
    if (line[i] == '\\' && i + 2 < line.size()) {
      text += line[++i];
    } else if (line[i] == '\'') {
      return std::nullopt;
    } else {
      text += line[i];
    }
  }
  return text;
}

std::optional<bool> readFlagText(std::string_view output) {
  const std::string_view line = trimmedLine(output);
  if (line == "true") return true;
  if (line == "false") return false;
  return std::nullopt;
}

std::string quotedText(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "'";
}

std::string fileURI(std::string_view path) {
  constexpr char hex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                       byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == '/';
    if (plain) {
      uri += c;
    } else {
      uri += '%';
      uri += hex[byte >> 4];
      uri += hex[byte & 15];
    }
  }
  return uri;
}

std::optional<std::string> pathOfFileURI(std::string_view uri) {
  constexpr std::string_view scheme = "file://";
  if (!uri.starts_with(scheme)) return std::nullopt;
  std::string_view rest = uri.substr(scheme.size());
  if (!rest.starts_with('/')) return std::nullopt;
  std::string path;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      path += rest[i];
      continue;
    }
    if (i + 2 >= rest.size()) return std::nullopt;
    const int high = hexValue(rest[i + 1]);
    const int low = hexValue(rest[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return path;
}

std::optional<std::string> readDesktopSetting(DesktopKey key) {
  const auto arguments = settingReadArguments(key);
  const ChildRun run = runChild(arguments.front(), arguments, settingsOptions());
  if (run.startError != 0 || run.exitCode != 0) return std::nullopt;
  return run.output;
}

bool writeDesktopSetting(DesktopKey key, std::string_view gvariantText) {
  const auto arguments = settingWriteArguments(key, gvariantText);
  const ChildRun run = runChild(arguments.front(), arguments, settingsOptions());
  return run.startError == 0 && run.exitCode == 0;
}

}  // namespace ostrin::platform
