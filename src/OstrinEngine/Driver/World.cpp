#include "OstrinEngine/Driver/World.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"

namespace ostrin::engine {

World::~World() = default;

std::string World::expandPath(std::string_view typed, std::string_view home) {
  const std::string_view text = trimmingSpacesAndLineBreaks(typed);
  const std::string homePath(home);
  if (text == "~") return ScopePlaces::normalized(homePath);
  if (text.starts_with("~/")) return ScopePlaces::normalized(homePath + "/" + std::string(text.substr(2)));
  if (text.starts_with('/')) return ScopePlaces::normalized(text);
  return ScopePlaces::normalized(homePath + "/" + std::string(text));
}

std::string World::abbreviatePath(std::string_view path, std::string_view home) {
  const std::string homePath = ScopePlaces::normalized(home);
  if (path == homePath) return "~";
  if (path.starts_with(homePath + "/")) return std::string(path.substr(homePath.size() + 1));
  return std::string(path);
}

}  // namespace ostrin::engine

std::size_t std::hash<ostrin::engine::Item>::operator()(const ostrin::engine::Item& item) const noexcept {
  return ostrin::hashFields(item.path, item.isFolder, item.bytes);
}
