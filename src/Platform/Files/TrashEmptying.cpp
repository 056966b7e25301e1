#include "Platform/Files/TrashEmptying.hpp"

#include "Platform/Files/FileDescriptor.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace ostrin::platform {
namespace {

constexpr int trashFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

std::vector<std::string> namesIn(int folder) {
  std::vector<std::string> names;
  const int copy = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return names;
  DIR* listing = ::fdopendir(copy);
  if (listing == nullptr) {
    ::close(copy);
    return names;
  }
  ::rewinddir(listing);
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(listing);
  return names;
}

std::int64_t blocksUnder(int folder, dev_t device) {
  std::int64_t total = 0;
  for (const auto& name : namesIn(folder)) {
    struct stat info {};
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || info.st_dev != device) continue;
    total += static_cast<std::int64_t>(info.st_blocks) * 512;
    if (S_ISDIR(info.st_mode)) {
      const FileDescriptor inner(::openat(folder, name.c_str(), trashFolderFlags));
      if (inner.isOpen()) total += blocksUnder(inner.get(), device);
    }
  }
  return total;
}

// Removes everything inside the folder; the first error number, or 0.
int removeUnder(int folder, dev_t device) {
  int first = 0;
  for (const auto& name : namesIn(folder)) {
    struct stat info {};
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT && first == 0) first = errno;
      continue;
    }
    if (info.st_dev != device) {
      if (first == 0) first = EXDEV;
      continue;
    }
    if (S_ISDIR(info.st_mode)) {
      const FileDescriptor inner(::openat(folder, name.c_str(), trashFolderFlags));
      if (!inner.isOpen()) {
        if (first == 0) first = errno;
        continue;
      }
      struct stat opened {};
      // The folder opened must be the one looked at, not one put in its place.
      if (::fstat(inner.get(), &opened) != 0 || opened.st_dev != info.st_dev || opened.st_ino != info.st_ino) {
        if (first == 0) first = EAGAIN;
        continue;
      }
      if (const int inside = removeUnder(inner.get(), device); inside != 0) {
        if (first == 0) first = inside;
        continue;
      }
      if (::unlinkat(folder, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT && first == 0) first = errno;
    } else if (::unlinkat(folder, name.c_str(), 0) != 0 && errno != ENOENT && first == 0) {
      first = errno;
    }
  }
  return first;
}

}  // namespace

std::optional<TrashCount> countTrash(const std::string& trash) {
  const FileDescriptor root(::open(trash.c_str(), trashFolderFlags));
  if (!root.isOpen()) return errno == ENOENT ? std::optional(TrashCount{}) : std::nullopt;
  const FileDescriptor files(::openat(root.get(), "files", trashFolderFlags));
  if (!files.isOpen()) return errno == ENOENT ? std::optional(TrashCount{}) : std::nullopt;
  struct stat info {};
  if (::fstat(files.get(), &info) != 0) return std::nullopt;
  TrashCount count;
  count.items = static_cast<std::int64_t>(namesIn(files.get()).size());
  count.bytes = blocksUnder(files.get(), info.st_dev);
  return count;
}

int emptyTrashFolder(const std::string& trash) {
  const FileDescriptor root(::open(trash.c_str(), trashFolderFlags));
  if (!root.isOpen()) return errno == ENOENT ? 0 : errno;
  struct stat rootInfo {};
  if (::fstat(root.get(), &rootInfo) != 0) return errno;
  int first = 0;
  // The records go after the items they describe, so an item left behind
  // keeps its record.
  for (const char* part : {"files", "info"}) {
    const FileDescriptor folder(::openat(root.get(), part, trashFolderFlags));
    if (!folder.isOpen()) {
      if (errno != ENOENT && first == 0) first = errno;
      continue;
    }
    struct stat info {};
    if (::fstat(folder.get(), &info) != 0 || info.st_dev != rootInfo.st_dev) {
      if (first == 0) first = EXDEV;
      continue;
    }
    if (const int error = removeUnder(folder.get(), info.st_dev); error != 0) {
      if (first == 0) first = error;
      if (std::string(part) == "files") break;
    }
  }
  return first;
}

}  // namespace ostrin::platform
