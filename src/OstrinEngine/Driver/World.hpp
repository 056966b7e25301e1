#pragma once
// The engine's read-only view of the file system and the running apps: typed
// paths made absolute, canonical and short for display, the inventory of the
// places the tools may act in, one folder's entries, existence, and the apps
// that run. Nothing here writes, and nothing fails: what cannot be read gives
// an empty answer or none.

#include "OstrinEngine/Driver/Item.hpp"

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {
struct Scope;
}

namespace ostrin::engine {

// Every operation may run on any thread at the same time as any other.
class World {
 public:
  // The inventory of a scope.
  struct Listing {
    // Sorted by path.
    std::vector<Item> items;
    // The walk stopped at the limit.
    bool limitReached = false;

    bool operator==(const Listing&) const = default;
  };

  // What every caller of listFolder passes.
  static constexpr std::size_t inventoryLimit = 4000;

  virtual ~World();

  // A typed path as an absolute, standardized path ("." and ".." resolved, no
  // trailing "/"): "~" and "~/…" and any relative path are taken inside the
  // home folder. ".." may lead out of it; the path checks keep tools inside.
  static std::string expandPath(std::string_view typed, std::string_view home);
  // "~" for the home folder, a path inside it relative to it, any other path unchanged.
  static std::string abbreviatePath(std::string_view path, std::string_view home);

  // The same place with the links of its existing part resolved; the part
  // that does not exist yet is kept as written.
  virtual std::string canonicalPath(std::string_view path) const = 0;
  // Everything under the scope's roots, breadth first, up to the limit, the
  // roots themselves always included. Hidden items are left out, and packages,
  // app libraries and cloud-only folders are not entered.
  virtual Listing listFolder(const Scope& scope, std::size_t limit) const = 0;
  // The items directly in a folder, sorted by path; empty when it cannot be read.
  virtual std::vector<Item> folderEntries(std::string_view folder) const = 0;
  // The names in a folder that do not begin with "."; none when it cannot be read.
  virtual std::optional<std::set<std::string>> visibleNames(std::string_view folder) const = 0;
  // Links followed: a link to nothing is missing.
  virtual bool exists(std::string_view path) const = 0;
  // The names of the running desktop apps, sorted; an app running twice is named twice.
  virtual std::vector<std::string> runningAppNames() const = 0;
};

}  // namespace ostrin::engine
