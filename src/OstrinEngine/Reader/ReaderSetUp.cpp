#include "OstrinEngine/Reader/ReaderSetUp.hpp"

#include "OstrinSpec/Tools/Scope.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"

#include <algorithm>
#include <utility>

namespace ostrin::engine {
namespace {

// The last component of a path as a file address reads it: trailing slashes
// ignored, and "/" for the root itself.
std::string placeNameOf(std::string_view path) {
  const std::string normal = ScopePlaces::normalized(path);
  return normal == "/" ? normal : ScopePlaces::lastComponentOf(normal);
}

}  // namespace

Reader makeReader(const Scope& scope, const std::vector<KnownItem>& known, std::vector<std::string> listed, Date now,
                  Calendar calendar) {
  Reader reader;
  std::vector<std::string> rootPaths;
  for (const auto& root : scope.roots) {
    rootPaths.push_back(ScopePlaces::normalized(root));
    reader.roots.push_back(Reader::Place{placeNameOf(root), rootPaths.back(), true});
  }
  for (const auto& item : known) {
    if (std::find(rootPaths.begin(), rootPaths.end(), item.path) != rootPaths.end()) continue;
    const std::string name = placeNameOf(item.path);
    if (item.isFolder) reader.folders.push_back(Reader::Place{name, item.path, false});
    reader.known.push_back(Reader::Known{name, item.path, item.isFolder});
  }
  reader.listed = std::move(listed);
  reader.now = now;
  reader.calendar = std::move(calendar);
  return reader;
}

}  // namespace ostrin::engine
