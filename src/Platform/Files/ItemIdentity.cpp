#include "Platform/Files/ItemIdentity.hpp"

#include <sys/stat.h>

namespace ostrin::platform {

std::optional<ItemIdentity> itemIdentity(const std::string& path) {
  struct stat facts {};
  if (::lstat(path.c_str(), &facts) != 0) return std::nullopt;
  return ItemIdentity{static_cast<std::uint64_t>(facts.st_dev), static_cast<std::uint64_t>(facts.st_ino)};
}

}  // namespace ostrin::platform
