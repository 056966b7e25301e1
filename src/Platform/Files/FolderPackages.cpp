#include "Platform/Files/FolderPackages.hpp"

#include <algorithm>
#include <functional>
#include <set>
#include <string>

namespace ostrin::platform {

bool isPackageName(std::string_view name) {
  static const std::set<std::string, std::less<>> endings{
      "app",         "appex",     "bundle",        "component", "framework",  "kext",         "mdimporter",
      "plugin",      "prefpane",  "qlgenerator",   "saver",     "xpc",        "pkg",          "mpkg",
      "rtfd",        "pages",     "numbers",       "key",       "band",       "logicx",       "xcodeproj",
      "xcworkspace", "playground", "photoslibrary", "fcpbundle", "imovielibrary", "musiclibrary", "tvlibrary"};
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return false;
  std::string ending(name.substr(dot + 1));
  std::transform(ending.begin(), ending.end(), ending.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return endings.contains(ending);
}

}  // namespace ostrin::platform
