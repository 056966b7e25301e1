#include "Platform/Files/VolumeCapacity.hpp"

#include <sys/statvfs.h>

#include <cerrno>
#include <cstdint>
#include <limits>

namespace ostrin::platform {

std::optional<VolumeCapacity> volumeCapacity(const std::string& path) {
  struct statvfs info {};
  int result = 0;
  do {
    result = ::statvfs(path.c_str(), &info);
  } while (result != 0 && errno == EINTR);
  if (result != 0) return std::nullopt;
  const std::uint64_t unit = info.f_frsize != 0 ? info.f_frsize : info.f_bsize;
  constexpr auto most = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  const auto bytes = [&](std::uint64_t blocks) {
    return static_cast<std::int64_t>(unit != 0 && blocks > most / unit ? most : blocks * unit);
  };
  return VolumeCapacity{bytes(info.f_bavail), bytes(info.f_blocks)};
}

}  // namespace ostrin::platform
