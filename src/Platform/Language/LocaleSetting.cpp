#include "Platform/Language/LocaleSetting.hpp"

#include <cstdlib>
#include <string_view>

namespace ostrin::platform {

std::string currentLocaleIdentifier() {
  std::string_view setting;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') {
      setting = value;
      break;
    }
  }
  setting = setting.substr(0, setting.find_first_of(".@"));
  if (setting.empty() || setting == "C" || setting == "POSIX") return "en_US_POSIX";
  return std::string(setting);
}

}  // namespace ostrin::platform
