#pragma once
// Which item a path names at this moment: its device and inode. A step that
// acts on an item judged earlier compares them just before it acts, so an
// item put in the judged one's place meanwhile (the same name, another file)
// is never acted on in its stead. A link is the link itself, not followed.

#include <cstdint>
#include <optional>
#include <string>

namespace ostrin::platform {

struct ItemIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;

  bool operator==(const ItemIdentity&) const = default;
};

// None when nothing is at the path or it cannot be looked up.
std::optional<ItemIdentity> itemIdentity(const std::string& path);

}  // namespace ostrin::platform
