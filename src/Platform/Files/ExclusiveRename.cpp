#include "Platform/Files/ExclusiveRename.hpp"

#include "Platform/Files/FileDescriptor.hpp"
#include "Platform/Files/FolderEntries.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace ostrin::platform {
namespace {

// Whether the folder lists an entry spelt exactly so. A folder that cannot be
// read counts as holding it, so that doubt never leads to a rename.
bool holdsExactly(int folder, const std::string& name) {
  const auto names = folderEntriesAt(folder, ".");
  return !names || std::find(names->begin(), names->end(), name) != names->end();
}

// Whether toName reaches the very entry that fromName names, only spelt in
// another letter case on a folder that ignores case. Two names of one file
// (hard links) share the device and inode too, but each is listed under its
// own name, so the target's exact spelling being listed tells them apart.
bool isSameEntry(int fromFolder, const std::string& fromName, int toFolder, const std::string& toName) {
  struct stat source {};
  struct stat target {};
  if (::fstatat(fromFolder, fromName.c_str(), &source, AT_SYMLINK_NOFOLLOW) != 0 ||
      ::fstatat(toFolder, toName.c_str(), &target, AT_SYMLINK_NOFOLLOW) != 0) {
    return false;
  }
  if (source.st_dev != target.st_dev || source.st_ino != target.st_ino) return false;
  return !holdsExactly(toFolder, toName);
}

// A rename onto the entry itself cannot replace anything else.
int renameSameEntry(int fromFolder, const std::string& fromName, int toFolder, const std::string& toName) {
  if (::renameat(fromFolder, fromName.c_str(), toFolder, toName.c_str()) != 0) return errno;
  // rename(2) does nothing and succeeds when both names are one file; the old
  // name still standing means nothing was renamed.
  return holdsExactly(fromFolder, fromName) ? EEXIST : 0;
}

int takenOrSameEntry(int fromFolder, const std::string& fromName, int toFolder, const std::string& toName) {
  return isSameEntry(fromFolder, fromName, toFolder, toName) ? renameSameEntry(fromFolder, fromName, toFolder, toName)
                                                             : EEXIST;
}

// The file system does not know the no-replace flag (or an old kernel lacks
// renameat2): these are the answers that say so.
bool refusesTheFlag(int error) { return error == EINVAL || error == ENOTSUP || error == ENOSYS; }

// Opens the folders of two paths as written and acts on their entries.
int throughFolders(const std::string& from, const std::string& to,
                   const std::function<int(int, const std::string&, int, const std::string&)>& act) {
  const auto split = [](const std::string& path) -> std::pair<std::string, std::string> {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
  };
  const auto [fromFolderPath, fromName] = split(from);
  const auto [toFolderPath, toName] = split(to);
  const FileDescriptor fromFolder(::open(fromFolderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!fromFolder.isOpen()) return errno;
  const FileDescriptor toFolder(::open(toFolderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!toFolder.isOpen()) return errno;
  return act(fromFolder.get(), fromName, toFolder.get(), toName);
}

}  // namespace

int renameExclusiveAt(int fromFolder, const std::string& fromName, int toFolder, const std::string& toName) {
  if (::renameat2(fromFolder, fromName.c_str(), toFolder, toName.c_str(), RENAME_NOREPLACE) == 0) return 0;
  const int error = errno;
  if (error == EEXIST) return takenOrSameEntry(fromFolder, fromName, toFolder, toName);
  if (refusesTheFlag(error)) return renameByLinkingAt(fromFolder, fromName, toFolder, toName);
  return error;
}

int renameByLinkingAt(int fromFolder, const std::string& fromName, int toFolder, const std::string& toName) {
  struct stat source {};
  if (::fstatat(fromFolder, fromName.c_str(), &source, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  struct stat target {};
  const bool targetTaken = ::fstatat(toFolder, toName.c_str(), &target, AT_SYMLINK_NOFOLLOW) == 0;
  if (!S_ISREG(source.st_mode)) {
    return targetTaken ? takenOrSameEntry(fromFolder, fromName, toFolder, toName) : renameRefusedError;
  }
  // Without AT_SYMLINK_FOLLOW the entry itself gets the second name, and the
  // kernel refuses a name that is taken, however recently it was taken.
  if (::linkat(fromFolder, fromName.c_str(), toFolder, toName.c_str(), 0) != 0) {
    const int error = errno;
    if (error == EEXIST) return takenOrSameEntry(fromFolder, fromName, toFolder, toName);
    return error == ENOSYS || error == EOPNOTSUPP ? renameRefusedError : error;
  }
  if (::unlinkat(fromFolder, fromName.c_str(), 0) != 0) {
    const int error = errno;
    ::unlinkat(toFolder, toName.c_str(), 0);
    return error;
  }
  return 0;
}

int renameExclusive(const std::string& from, const std::string& to) {
  return throughFolders(from, to, &renameExclusiveAt);
}

int renameByLinking(const std::string& from, const std::string& to) {
  return throughFolders(from, to, &renameByLinkingAt);
}

}  // namespace ostrin::platform
