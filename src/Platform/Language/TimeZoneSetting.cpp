#include "Platform/Language/TimeZoneSetting.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace ostrin::platform {

std::string zoneIdentifierOfPath(std::string_view path) {
  constexpr std::string_view marker = "/zoneinfo/";
  const auto at = path.rfind(marker);
  if (at == std::string_view::npos) return "";
  std::string_view identifier = path.substr(at + marker.size());
  // Some systems keep copies under posix/ and right/.
  for (const std::string_view prefix : {"posix/", "right/"}) {
    if (identifier.starts_with(prefix)) identifier.remove_prefix(prefix.size());
  }
  return std::string(identifier);
}

std::string currentTimeZoneIdentifier() {
  if (const char* setting = std::getenv("TZ"); setting != nullptr && *setting != '\0') {
    std::string_view value = setting;
    if (value.starts_with(':')) value.remove_prefix(1);
    if (value.starts_with('/')) {
      if (auto identifier = zoneIdentifierOfPath(value); !identifier.empty()) return identifier;
    } else if (!value.empty()) {
      return std::string(value);
    }
  }
  std::error_code error;
  const auto target = std::filesystem::read_symlink("/etc/localtime", error);
  if (!error) {
    if (auto identifier = zoneIdentifierOfPath(target.string()); !identifier.empty()) return identifier;
  }
  std::ifstream file("/etc/timezone");
  std::string line;
  if (std::getline(file, line) && !line.empty()) return line;
  return "UTC";
}

}  // namespace ostrin::platform
