#include "Platform/Files/ExclusiveRename.hpp"

#include "Platform/Files/FolderEntries.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

namespace ostrin::platform {
namespace {

// The folder and the last component of a path as written.
std::pair<std::string, std::string> folderAndName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Whether the folder lists an entry spelt exactly so. A folder that cannot be
// read counts as holding it, so that doubt never leads to a rename.
bool holdsExactly(const std::string& path) {
  const auto [folder, name] = folderAndName(path);
  const auto names = folderEntries(folder);
  return !names || std::find(names->begin(), names->end(), name) != names->end();
}

// Whether to reaches the very entry that from names, only spelt in another
// letter case on a folder that ignores case. Two names of one file (hard
// links) share the device and inode too, but each is listed under its own
// name, so the target's exact spelling being listed tells them apart.
bool isSameEntry(const std::string& from, const std::string& to) {
  struct stat source {};
  struct stat target {};
  if (::lstat(from.c_str(), &source) != 0 || ::lstat(to.c_str(), &target) != 0) return false;
  if (source.st_dev != target.st_dev || source.st_ino != target.st_ino) return false;
  return !holdsExactly(to);
}

int renameSameEntry(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return errno;
  // rename(2) does nothing and succeeds when both names are one file; the old
  // name still standing means nothing was renamed.
  return holdsExactly(from) ? EEXIST : 0;
}

bool holdsExactlyAt(int folder, const std::string& name) {
  const auto names = folderEntriesAt(folder, ".");
  return !names || std::find(names->begin(), names->end(), name) != names->end();
}

bool isSameEntryAt(int fromFolder, const std::string& fromName, int toFolder, const std::string& toName) {
  struct stat source {};
  struct stat target {};
  if (::fstatat(fromFolder, fromName.c_str(), &source, AT_SYMLINK_NOFOLLOW) != 0 ||
      ::fstatat(toFolder, toName.c_str(), &target, AT_SYMLINK_NOFOLLOW) != 0) {
    return false;
  }
  if (source.st_dev != target.st_dev || source.st_ino != target.st_ino) return false;
  return !holdsExactlyAt(toFolder, toName);
}

int renameSameEntryAt(int fromFolder, const std::string& fromName, int toFolder, const std::string& toName) {
  if (::renameat(fromFolder, fromName.c_str(), toFolder, toName.c_str()) != 0) return errno;
  return holdsExactlyAt(fromFolder, fromName) ? EEXIST : 0;
}

}  // namespace

int renameExclusiveAt(int fromFolder, const std::string& fromName, int toFolder, const std::string& toName) {
  if (::renameat2(fromFolder, fromName.c_str(), toFolder, toName.c_str(), RENAME_NOREPLACE) == 0) return 0;
  const int error = errno;
  switch (error) {
    case EEXIST:
      return isSameEntryAt(fromFolder, fromName, toFolder, toName)
                 ? renameSameEntryAt(fromFolder, fromName, toFolder, toName)
                 : EEXIST;
    case EINVAL:
    case ENOTSUP:
    case ENOSYS: {
      struct stat target {};
      if (::fstatat(toFolder, toName.c_str(), &target, AT_SYMLINK_NOFOLLOW) == 0) {
        return isSameEntryAt(fromFolder, fromName, toFolder, toName)
                   ? renameSameEntryAt(fromFolder, fromName, toFolder, toName)
                   : EEXIST;
      }
      if (::renameat(fromFolder, fromName.c_str(), toFolder, toName.c_str()) != 0) return errno;
      return 0;
    }
    default: return error;
  }
}

int renameExclusive(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  const int error = errno;
  switch (error) {
    case EEXIST: return isSameEntry(from, to) ? renameSameEntry(from, to) : EEXIST;
    case EINVAL:
    case ENOTSUP:
    case ENOSYS:
      // The file system (or an old kernel) does not know the flag.
      return renameAfterLooking(from, to);
    default: return error;
  }
}

int renameAfterLooking(const std::string& from, const std::string& to) {
  struct stat target {};
  if (::lstat(to.c_str(), &target) == 0) {
    return isSameEntry(from, to) ? renameSameEntry(from, to) : EEXIST;
  }
  if (::rename(from.c_str(), to.c_str()) != 0) return errno;
  return 0;
}

}  // namespace ostrin::platform
