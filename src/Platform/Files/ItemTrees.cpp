#include "Platform/Files/ItemTrees.hpp"

#include "Platform/Files/FileDescriptor.hpp"
#include "Platform/Files/FolderEntries.hpp"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <utility>
#include <vector>

namespace ostrin::platform {
namespace {

constexpr mode_t keptModeBits = 0777 | S_ISVTX;

std::string joinedRelative(const std::string& base, const std::string& name) {
  return base.empty() ? name : base + "/" + name;
}

TreeOutcome failure(int error, std::string where) { return {error, std::move(where)}; }

FileDescriptor openFolderEntry(int folder, const std::string& name) {
  return FileDescriptor(::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

void keepTimes(int descriptor, const struct stat& facts) {
  const std::array<timespec, 2> times{facts.st_atim, facts.st_mtim};
  ::futimens(descriptor, times.data());
}

int copyContents(int from, int to) {
  std::array<char, 1 << 16> buffer{};
  while (true) {
    const ssize_t got = ::read(from, buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) return 0;
    ssize_t written = 0;
    while (written < got) {
      const ssize_t put = ::write(to, buffer.data() + written, static_cast<std::size_t>(got - written));
      if (put < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      written += put;
    }
  }
}

void note(std::vector<CopiedEntry>* taken, const std::string& relative, const struct stat& facts) {
  if (taken == nullptr) return;
  taken->push_back(CopiedEntry{relative, facts.st_dev, facts.st_ino, facts.st_size, facts.st_mtim,
                               S_ISDIR(facts.st_mode)});
}

// Flushes a copied file or folder when the copy is to outlast its original.
int flushed(std::vector<CopiedEntry>* taken, int descriptor) {
  return taken != nullptr && ::fsync(descriptor) != 0 ? errno : 0;
}

TreeOutcome copyEntry(int fromFolder, const std::string& fromName, int toFolder, const std::string& toName,
                      const std::string& relative, std::vector<CopiedEntry>* taken) {
  struct stat facts {};
  if (::fstatat(fromFolder, fromName.c_str(), &facts, AT_SYMLINK_NOFOLLOW) != 0) return failure(errno, relative);
  if (S_ISLNK(facts.st_mode)) {
    std::string target(static_cast<std::size_t>(facts.st_size) + 1, '\0');
    const ssize_t length = ::readlinkat(fromFolder, fromName.c_str(), target.data(), target.size());
    if (length < 0) return failure(errno, relative);
    // The link changed while it was read: a longer target did not fit.
    if (static_cast<std::size_t>(length) >= target.size()) return failure(EAGAIN, relative);
    target.resize(static_cast<std::size_t>(length));
    if (::symlinkat(target.c_str(), toFolder, toName.c_str()) != 0) return failure(errno, relative);
    note(taken, relative, facts);
    return {};
  }
  if (S_ISREG(facts.st_mode)) {
    const FileDescriptor source(
        ::openat(fromFolder, fromName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!source.isOpen()) return failure(errno, relative);
    struct stat opened {};
    if (::fstat(source.get(), &opened) != 0) return failure(errno, relative);
    if (!S_ISREG(opened.st_mode)) return failure(specialFileError, relative);
    FileDescriptor copy(::openat(toFolder, toName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!copy.isOpen()) return failure(errno, relative);
    if (const int error = copyContents(source.get(), copy.get()); error != 0) return failure(error, relative);
    ::fchmod(copy.get(), opened.st_mode & keptModeBits);
    keepTimes(copy.get(), opened);
    if (const int error = flushed(taken, copy.get()); error != 0) return failure(error, relative);
    if (const int error = copy.close(); error != 0) return failure(error, relative);
    // The facts from before the read: a change during the read leaves a newer
    // modification time, so the original is not taken for what was copied.
    note(taken, relative, opened);
    return {};
  }
  if (S_ISDIR(facts.st_mode)) {
    const FileDescriptor source = openFolderEntry(fromFolder, fromName);
    if (!source.isOpen()) return failure(errno, relative);
    if (::mkdirat(toFolder, toName.c_str(), 0700) != 0) return failure(errno, relative);
    const FileDescriptor copy = openFolderEntry(toFolder, toName);
    if (!copy.isOpen()) return failure(errno, relative);
    const auto names = folderEntriesAt(source.get(), ".");
    if (!names) return failure(errno != 0 ? errno : EIO, relative);
    note(taken, relative, facts);
    for (const auto& name : *names) {
      TreeOutcome inner = copyEntry(source.get(), name, copy.get(), name, joinedRelative(relative, name), taken);
      if (inner.error != 0) return inner;
    }
    ::fchmod(copy.get(), facts.st_mode & keptModeBits);
    keepTimes(copy.get(), facts);
    if (const int error = flushed(taken, copy.get()); error != 0) return failure(error, relative);
    return {};
  }
  return failure(specialFileError, relative);
}

TreeOutcome removeEntry(int folder, const std::string& name, const std::string& relative) {
  struct stat facts {};
  if (::fstatat(folder, name.c_str(), &facts, AT_SYMLINK_NOFOLLOW) != 0) return failure(errno, relative);
  if (S_ISDIR(facts.st_mode)) {
    const FileDescriptor inside = openFolderEntry(folder, name);
    if (!inside.isOpen()) return failure(errno, relative);
    const auto names = folderEntriesAt(inside.get(), ".");
    if (!names) return failure(EIO, relative);
    for (const auto& entry : *names) {
      TreeOutcome inner = removeEntry(inside.get(), entry, joinedRelative(relative, entry));
      if (inner.error != 0) return inner;
    }
    if (::unlinkat(folder, name.c_str(), AT_REMOVEDIR) != 0) return failure(errno, relative);
    return {};
  }
  if (::unlinkat(folder, name.c_str(), 0) != 0) return failure(errno, relative);
  return {};
}

bool walkEntries(int folder, const std::string& relative,
                 const std::function<WalkStep(const std::string&, const struct stat&)>& visit) {
  const auto names = folderEntriesAt(folder, ".");
  if (!names) return true;
  for (const auto& name : *names) {
    struct stat facts {};
    if (::fstatat(folder, name.c_str(), &facts, AT_SYMLINK_NOFOLLOW) != 0) continue;
    const std::string path = joinedRelative(relative, name);
    const WalkStep step = visit(path, facts);
    if (step == WalkStep::stop) return false;
    if (step == WalkStep::skipBelow || !S_ISDIR(facts.st_mode)) continue;
    const FileDescriptor inside = openFolderEntry(folder, name);
    if (inside.isOpen() && !walkEntries(inside.get(), path, visit)) return false;
  }
  return true;
}

// The folder at a relative path below folder, reached one component at a
// time without following a link.
FileDescriptor folderBelow(int folder, const std::string& relative) {
  FileDescriptor current;
  std::size_t start = 0;
  while (start <= relative.size()) {
    const auto slash = relative.find('/', start);
    const std::string part = relative.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    FileDescriptor next(::openat(current.isOpen() ? current.get() : folder, part.c_str(),
                                 O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next.isOpen()) return {};
    current = std::move(next);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return current;
}

// Only files and folders carry these attributes; opening anything else could
// wait on a FIFO or wake a device.
FileDescriptor openForAttributes(int folder, const std::string& name) {
  struct stat facts {};
  if (::fstatat(folder, name.c_str(), &facts, AT_SYMLINK_NOFOLLOW) != 0) return {};
  if (!S_ISREG(facts.st_mode) && !S_ISDIR(facts.st_mode)) return {};
  return FileDescriptor(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
}

void unlockEntry(int folder, const std::string& name) {
  const FileDescriptor item = openForAttributes(folder, name);
  if (!item.isOpen()) return;
  int flags = 0;
  if (::ioctl(item.get(), FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0) {
    flags &= ~(FS_IMMUTABLE_FL | FS_APPEND_FL);
    ::ioctl(item.get(), FS_IOC_SETFLAGS, &flags);
  }
  struct stat facts {};
  if (::fstat(item.get(), &facts) == 0 && S_ISDIR(facts.st_mode)) ::fchmod(item.get(), 0700);
}

}  // namespace

TreeOutcome copyItem(int fromFolder, const std::string& fromName, int toFolder, const std::string& toName,
                     std::vector<CopiedEntry>* taken) {
  return copyEntry(fromFolder, fromName, toFolder, toName, "", taken);
}

TreeOutcome removeCopied(int folder, const std::string& name, const std::vector<CopiedEntry>& taken) {
  // Deepest first: a folder is noted before what it holds.
  for (auto entry = taken.rbegin(); entry != taken.rend(); ++entry) {
    const std::string path = entry->relative.empty() ? name : name + "/" + entry->relative;
    const auto slash = path.find_last_of('/');
    FileDescriptor holder;
    if (slash != std::string::npos) {
      holder = folderBelow(folder, path.substr(0, slash));
      // The folder is gone or was swapped for something else: nothing of
      // the copy's can be reached there.
      if (!holder.isOpen()) continue;
    }
    const int at = holder.isOpen() ? holder.get() : folder;
    const std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
    struct stat now {};
    if (::fstatat(at, leaf.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) continue;
      return failure(errno, entry->relative);
    }
    if (now.st_dev != entry->device || now.st_ino != entry->inode || S_ISDIR(now.st_mode) != entry->isFolder) continue;
    if (!entry->isFolder && (now.st_size != entry->size || now.st_mtim.tv_sec != entry->modified.tv_sec ||
                             now.st_mtim.tv_nsec != entry->modified.tv_nsec)) {
      continue;
    }
    if (::unlinkat(at, leaf.c_str(), entry->isFolder ? AT_REMOVEDIR : 0) == 0) continue;
    // Something that came after the copy keeps its folder.
    if (entry->isFolder && (errno == ENOTEMPTY || errno == EEXIST)) continue;
    return failure(errno, entry->relative);
  }
  return {};
}

TreeOutcome removeItem(int folder, const std::string& name) { return removeEntry(folder, name, ""); }

void walkBelow(int folder, const std::string& name,
               const std::function<WalkStep(const std::string& relative, const struct stat& facts)>& visit) {
  const FileDescriptor inside = openFolderEntry(folder, name);
  if (inside.isOpen()) walkEntries(inside.get(), "", visit);
}

bool isLocked(int folder, const std::string& name) {
  const FileDescriptor item = openForAttributes(folder, name);
  if (!item.isOpen()) return false;
  int flags = 0;
  return ::ioctl(item.get(), FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
}

void unlockItem(int folder, const std::string& name) {
  // The folder is opened first, or its children could not be reached.
  unlockEntry(folder, name);
  const FileDescriptor inside = openFolderEntry(folder, name);
  if (!inside.isOpen()) return;
  walkEntries(inside.get(), "", [&](const std::string& relative, const struct stat&) {
    const auto slash = relative.find_last_of('/');
    if (slash == std::string::npos) {
      unlockEntry(inside.get(), relative);
    } else {
      const FileDescriptor parent(::openat(inside.get(), relative.substr(0, slash).c_str(),
                                           O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      if (parent.isOpen()) unlockEntry(parent.get(), relative.substr(slash + 1));
    }
    return WalkStep::goOn;
  });
}

}  // namespace ostrin::platform
