#pragma once
// The world as this computer's file system and running apps show it. It holds
// nothing, so any number of them behave as one and each call sees the file
// system as it is at that moment.

#include "OstrinEngine/Driver/World.hpp"

namespace ostrin::engine {

class LiveWorld final : public World {
 public:
  std::string canonicalPath(std::string_view path) const override;
  Listing listFolder(const Scope& scope, std::size_t limit) const override;
  std::vector<Item> folderEntries(std::string_view folder) const override;
  std::optional<std::set<std::string>> visibleNames(std::string_view folder) const override;
  bool exists(std::string_view path) const override;
  std::vector<std::string> runningAppNames() const override;
};

}  // namespace ostrin::engine
