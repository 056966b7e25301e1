#pragma once
// What the setting steps and the picture look-ups both ask of a path:
// whether its ending names a picture.

#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "Platform/Files/ContentType.hpp"
#include "Platform/Files/ItemFacts.hpp"

#include <string>
#include <string_view>

namespace ostrin::tools {

// The type its ending names conforms to image; no ending, or one no type
// knows, is no picture.
inline bool isPicturePath(std::string_view path) {
  const std::string name = ScopePlaces::lastComponentOf(path);
  const auto type = platform::ContentType::forFilenameExtension(platform::filenameExtension(name));
  return type && type->conforms(platform::ContentType::image());
}

}  // namespace ostrin::tools
