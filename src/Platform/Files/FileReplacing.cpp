#include "Platform/Files/FileReplacing.hpp"

#include "Platform/Files/FileDescriptor.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace ostrin::platform {

bool replaceFileWhole(const std::string& path, std::string_view text) {
  std::string temporary = path + ".XXXXXX";
  FileDescriptor file(::mkstemp(temporary.data()));
  if (!file.isOpen()) return false;
  std::size_t written = 0;
  while (written < text.size()) {
    const auto count = ::write(file.get(), text.data() + written, text.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    written += static_cast<std::size_t>(count);
  }
  if (written != text.size() || ::fsync(file.get()) != 0 || file.close() != 0 ||
      ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace ostrin::platform
