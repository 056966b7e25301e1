#include "Platform/Files/FileOpening.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace ostrin::platform {
namespace {

Opened openWith(const std::string& path, int flags, unsigned mode) {
  int descriptor = -1;
  do {
    descriptor = ::openat(AT_FDCWD, path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW, static_cast<mode_t>(mode));
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) return {FileDescriptor(), errno};
  return {FileDescriptor(descriptor), 0};
}

}  // namespace

Opened createNewFile(const std::string& path, unsigned mode) {
  return openWith(path, O_WRONLY | O_CREAT | O_EXCL, mode);
}

Opened openToRead(const std::string& path) {
  return openWith(path, O_RDONLY, 0);
}

Opened openRegularFileToRead(int folder, const std::string& name) {
  int descriptor = -1;
  do {
    descriptor = ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) return {FileDescriptor(), errno};
  FileDescriptor file(descriptor);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return {FileDescriptor(), errno};
  if (!S_ISREG(info.st_mode)) return {FileDescriptor(), notRegularFile};
  const int flags = ::fcntl(file.get(), F_GETFL);
  if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return {FileDescriptor(), errno};
  return {std::move(file), 0};
}

Opened openRegularFileToRead(const std::string& path) {
  return openRegularFileToRead(AT_FDCWD, path);
}

int writeAll(const FileDescriptor& file, std::span<const std::byte> bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t result = ::write(file.get(), bytes.data() + written, bytes.size() - written);
    if (result < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    written += static_cast<std::size_t>(result);
  }
  return 0;
}

}  // namespace ostrin::platform
