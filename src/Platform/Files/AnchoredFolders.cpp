#include "Platform/Files/AnchoredFolders.hpp"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ostrin::platform {
namespace {

constexpr int folderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

FileDescriptor openPlain(const std::string& path, int& error) {
  const int descriptor = ::open(path.c_str(), folderFlags);
  error = descriptor < 0 ? errno : 0;
  return FileDescriptor(descriptor);
}

// One name at a time, never following a link; for kernels without openat2.
FileDescriptor walkStepwise(int anchor, std::string_view relative, int& error) {
  FileDescriptor current(::fcntl(anchor, F_DUPFD_CLOEXEC, 0));
  if (!current.isOpen()) {
    error = errno;
    return {};
  }
  std::size_t start = 0;
  while (start < relative.size()) {
    std::size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    const std::string name(relative.substr(start, end - start));
    start = end + 1;
    if (name.empty()) continue;
    if (name == "." || name == "..") {
      error = EINVAL;
      return {};
    }
    const int next = ::openat(current.get(), name.c_str(), folderFlags | O_NOFOLLOW);
    if (next < 0) {
      // O_PATH | O_NOFOLLOW opens the link itself; O_DIRECTORY then refuses it.
      error = errno == ENOTDIR ? ELOOP : errno;
      return {};
    }
    current = FileDescriptor(next);
  }
  error = 0;
  return current;
}

FileDescriptor openBeneath(int anchor, const std::string& relative, int& error) {
  if (relative.empty()) {
    FileDescriptor copy(::fcntl(anchor, F_DUPFD_CLOEXEC, 0));
    error = copy.isOpen() ? 0 : errno;
    return copy;
  }
  open_how how{};
  how.flags = static_cast<std::uint64_t>(folderFlags);
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
  long descriptor = -1;
  do {
    descriptor = ::syscall(SYS_openat2, anchor, relative.c_str(), &how, sizeof how);
  } while (descriptor < 0 && (errno == EAGAIN || errno == EINTR));
  if (descriptor >= 0) {
    error = 0;
    return FileDescriptor(static_cast<int>(descriptor));
  }
  const int failed = errno;
  if (failed == ENOSYS) return walkStepwise(anchor, relative, error);
  // A link that would leave the anchor reads as EXDEV, any other link as
  // ELOOP; both mean the path is not what was judged.
  error = failed == EXDEV ? ELOOP : failed;
  return {};
}

const std::string* longestAnchor(const std::vector<std::string>& anchors, const std::string& path) {
  const std::string* best = nullptr;
  for (const auto& anchor : anchors) {
    if (liesWithin(path, anchor) && (best == nullptr || anchor.size() > best->size())) best = &anchor;
  }
  return best;
}

}  // namespace

bool liesWithin(const std::string& path, const std::string& folder) {
  if (folder == "/") return !path.empty() && path.front() == '/';
  return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                            path[folder.size()] == '/');
}

AnchoredFolder openFolder(const std::vector<std::string>& anchors, const std::string& path) {
  AnchoredFolder result;
  if (anchors.empty()) {
    result.folder = openPlain(path, result.error);
    return result;
  }
  const std::string* anchor = longestAnchor(anchors, path);
  if (anchor == nullptr) {
    result.error = EACCES;
    return result;
  }
  int error = 0;
  const FileDescriptor base = openPlain(*anchor, error);
  if (!base.isOpen()) {
    result.error = error;
    return result;
  }
  const std::size_t skip = *anchor == "/" ? 1 : anchor->size() + 1;
  const std::string relative = path.size() > anchor->size() ? path.substr(skip) : std::string();
  result.folder = openBeneath(base.get(), relative, result.error);
  return result;
}

AnchoredFolder openParent(const std::vector<std::string>& anchors, const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos || path == "/" || slash + 1 == path.size()) {
    AnchoredFolder result;
    result.error = EINVAL;
    return result;
  }
  AnchoredFolder result = openFolder(anchors, slash == 0 ? std::string("/") : path.substr(0, slash));
  if (result.error == 0) result.name = path.substr(slash + 1);
  return result;
}

}  // namespace ostrin::platform
