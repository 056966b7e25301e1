#include "Platform/Files/FileDescriptor.hpp"

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace ostrin::platform {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    close();
    descriptor_ = other.release();
  }
  return *this;
}

FileDescriptor::~FileDescriptor() {
  close();
}

int FileDescriptor::release() {
  return std::exchange(descriptor_, -1);
}

int FileDescriptor::close() {
  if (descriptor_ < 0) return 0;
  // Linux releases the descriptor even when close fails; an EINTR may still
  // mean that written data did not reach the disk, so it is reported too.
  if (::close(std::exchange(descriptor_, -1)) != 0) return errno;
  return 0;
}

}  // namespace ostrin::platform
