#include "Platform/System/SystemVersion.hpp"

#include <sys/utsname.h>

#include <fstream>
#include <sstream>

namespace ostrin::platform {
namespace {

// A value as os-release writes it: bare, or in single or double quotes with
// backslash escapes.
std::string unquoted(std::string_view value) {
  if (value.size() < 2 || (value.front() != '"' && value.front() != '\'') || value.back() != value.front()) {
    return std::string(value);
  }
  std::string result;
  const std::string_view inside = value.substr(1, value.size() - 2);
  for (std::size_t i = 0; i < inside.size(); ++i) {
    if (inside[i] == '\\' && i + 1 < inside.size()) ++i;
    result.push_back(inside[i]);
  }
  return result;
}

std::string fileText(const char* path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

SystemVersion systemVersion(std::string_view osRelease, std::string_view kernelRelease) {
  SystemVersion result{"Linux", "", std::string(kernelRelease)};
  std::size_t start = 0;
  while (start < osRelease.size()) {
    auto end = osRelease.find('\n', start);
    if (end == std::string_view::npos) end = osRelease.size();
    const std::string_view line = osRelease.substr(start, end - start);
    start = end + 1;
    const auto equals = line.find('=');
    if (line.starts_with('#') || equals == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, equals);
    const std::string value = unquoted(line.substr(equals + 1));
    if (key == "NAME" && !value.empty()) result.name = value;
    if (key == "VERSION_ID") result.version = value;
  }
  return result;
}

SystemVersion runningSystemVersion() {
  std::string release = fileText("/etc/os-release");
  if (release.empty()) release = fileText("/usr/lib/os-release");
  struct utsname names {};
  const std::string kernel = ::uname(&names) == 0 ? names.release : "";
  return systemVersion(release, kernel);
}

}  // namespace ostrin::platform
