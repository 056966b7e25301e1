#include "Platform/System/RandomBytes.hpp"

#include <sys/random.h>

#include <cerrno>
#include <system_error>

namespace ostrin::platform {

void fillRandomBytes(std::span<std::byte> buffer) {
  std::size_t filled = 0;
  while (filled < buffer.size()) {
    const ssize_t got = getrandom(buffer.data() + filled, buffer.size() - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), "getrandom");
    }
    filled += static_cast<std::size_t>(got);
  }
}

}  // namespace ostrin::platform
