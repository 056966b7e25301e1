#pragma once
// How much space the volume that holds a path has in all and has free for
// the person's own files.

#include <cstdint>
#include <optional>
#include <string>

namespace ostrin::platform {

struct VolumeCapacity {
  // Bytes the person may still write: the blocks free for an ordinary user,
  // leaving out those the file system keeps back for the system.
  std::int64_t available = 0;
  std::int64_t total = 0;
};

// None when the volume cannot be read.
std::optional<VolumeCapacity> volumeCapacity(const std::string& path);

}  // namespace ostrin::platform
