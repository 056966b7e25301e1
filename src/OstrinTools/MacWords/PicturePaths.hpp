#pragma once
// What the setting steps and the picture look-ups both ask of a path: its
// last component, and whether its ending names a picture.

#include "Platform/Files/ContentType.hpp"
#include "Platform/Files/ItemFacts.hpp"

#include <string>
#include <string_view>

namespace ostrin::tools {

inline std::string lastComponent(std::string_view path) {
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The type its ending names conforms to image; no ending, or one no type
// knows, is no picture.
inline bool isPicturePath(std::string_view path) {
  const std::string name = lastComponent(path);
  const auto type = platform::ContentType::forFilenameExtension(platform::filenameExtension(name));
  return type && type->conforms(platform::ContentType::image());
}

}  // namespace ostrin::tools
