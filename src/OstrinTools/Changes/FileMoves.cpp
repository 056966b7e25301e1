#include "OstrinTools/Changes/FileMoves.hpp"

#include "OstrinTools/Catalog/ResultWording.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinSpec/Coding/UUID.hpp"
#include "Platform/Files/AnchoredFolders.hpp"
#include "Platform/Files/DesktopTrash.hpp"
#include "Platform/Files/ExclusiveRename.hpp"
#include "Platform/Files/FileDescriptor.hpp"
#include "Platform/Files/FolderEntries.hpp"
#include "Platform/Files/ItemTrees.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace ostrin::tools {
namespace {

using platform::AnchoredFolder;

int anchoredRename(const std::vector<std::string>& anchors, const std::string& from, const std::string& to) {
  const AnchoredFolder source = platform::openParent(anchors, from);
  if (source.error != 0) return source.error;
  const AnchoredFolder target = platform::openParent(anchors, to);
  if (target.error != 0) return target.error;
  return platform::renameExclusiveAt(source.folder.get(), source.name, target.folder.get(), target.name);
}

AnchoredFolder parentOrThrow(const std::vector<std::string>& anchors, const std::string& path) {
  AnchoredFolder parent = platform::openParent(anchors, path);
  if (parent.error != 0) throw FileMoves::errnoError(parent.error, path);
  return parent;
}

bool exists(const AnchoredFolder& parent) {
  struct stat facts {};
  return ::fstatat(parent.folder.get(), parent.name.c_str(), &facts, AT_SYMLINK_NOFOLLOW) == 0;
}

std::string below(const std::string& path, const std::string& relative) {
  return relative.empty() ? path : path + "/" + relative;
}

// Writable and searchable by this process.
bool isOpenToChange(int folder, const std::string& name) {
  return ::faccessat(folder, name.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool holdsEntries(int folder, const std::string& name) {
  const auto entries = platform::folderEntriesAt(folder, name);
  return entries && !entries->empty();
}

// Copies from to a hidden name beside to and renames the copy into place, so
// that to never holds a half-made copy and nothing there is replaced. With
// taken, the copy is flushed to the disk, its folder too once it is in place,
// and what it took is noted.
void copyThroughHiddenName(const FileMoves& moves, const std::string& from, const std::string& to,
                           std::vector<platform::CopiedEntry>* taken) {
  const std::string temporary = childPath(parentPath(to), ".ostrin-" + UUID::random().text().substr(0, 13));
  const AnchoredFolder source = parentOrThrow(moves.anchors, from);
  const AnchoredFolder hidden = parentOrThrow(moves.anchors, temporary);
  const auto removeTemporary = [&] {
    try {
      moves.removeOwned(temporary);
    } catch (const std::exception&) {
    }
  };
  const platform::TreeOutcome copied =
      platform::copyItem(source.folder.get(), source.name, hidden.folder.get(), hidden.name, taken);
  if (copied.error != 0) {
    removeTemporary();
    throw FileMoves::errnoError(copied.error, below(from, copied.where));
  }
  const int error = moves.renamed(temporary, to);
  if (error != 0) {
    removeTemporary();
    throw FileMoves::errnoError(error, to);
  }
  if (taken == nullptr) return;
  // The new name must be on the disk too before the original goes.
  const AnchoredFolder landed = parentOrThrow(moves.anchors, to);
  const platform::FileDescriptor folder(::openat(landed.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.isOpen() || ::fsync(folder.get()) != 0) throw FileMoves::errnoError(errno, to);
}

bool wasCopiedFolder(const std::vector<platform::CopiedEntry>& taken, const struct stat& facts) {
  return S_ISDIR(facts.st_mode) && std::any_of(taken.begin(), taken.end(), [&](const platform::CopiedEntry& entry) {
           return entry.isFolder && entry.device == facts.st_dev && entry.inode == facts.st_ino;
         });
}

// What is still at from after the copied entries went: the item itself when
// it is not a folder the copy took, otherwise whatever lies in such folders
// and is not one of them.
std::vector<std::string> leftAt(const AnchoredFolder& source, const std::string& from,
                                const std::vector<platform::CopiedEntry>& taken) {
  struct stat facts {};
  if (::fstatat(source.folder.get(), source.name.c_str(), &facts, AT_SYMLINK_NOFOLLOW) != 0) return {};
  if (!wasCopiedFolder(taken, facts)) return {from};
  std::vector<std::string> left;
  platform::walkBelow(source.folder.get(), source.name, [&](const std::string& relative, const struct stat& entry) {
    if (wasCopiedFolder(taken, entry)) return platform::WalkStep::goOn;
    left.push_back(below(from, relative));
    return platform::WalkStep::skipBelow;
  });
  return left;
}

std::string leftWords(const std::string& from, const std::string& to, const std::vector<std::string>& left) {
  if (left.empty()) return "";
  const std::string name = ScopePlaces::lastComponentOf(from);
  if (left.size() == 1 && left.front() == from) {
    return name + " changed while it was being moved to the other disk, so it stays at " + from +
           "; the copy at " + to + " may not hold the change.";
  }
  if (left.size() == 1) {
    return left.front() + " changed or appeared while " + name +
           " was being moved to the other disk, so it stays where it is.";
  }
  return groupedDigits(static_cast<std::int64_t>(left.size())) + " items changed or appeared while " + name +
         " was being moved to the other disk, so they stay where they are: " + namesWithMore(left, 6) + ".";
}

}  // namespace

FileMoves::Stranded::~Stranded() = default;

std::string parentPath(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return path.substr(0, slash);
}

std::string childPath(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

FileMoves FileMoves::standard() { return FileMoves{&anchoredRename, {}, {}}; }

FileMoves FileMoves::within(const Scope& scope) {
  FileMoves moves = standard();
  for (const auto& root : scope.roots) moves.anchors.push_back(ScopePlaces::standardized(root));
  moves.anchors.push_back(ScopePlaces::standardized(scope.holding));
  if (const auto* standIn = scope.trash.as<Scope::Trash::StandIn>()) {
    moves.anchors.push_back(ScopePlaces::standardized(standIn->folder));
  } else {
    moves.anchors.push_back(ScopePlaces::standardized(platform::DesktopTrash::homeTrashFolder()) + "/files");
  }
  return moves;
}

FileMoves FileMoves::adding(const std::string& anchor) const {
  FileMoves moves = *this;
  moves.anchors.push_back(anchor);
  return moves;
}

std::system_error FileMoves::errnoError(int number, const std::string& path) {
  return std::system_error(std::error_code(number, std::generic_category()), path);
}

std::optional<std::string> FileMoves::lockedItem(const std::string& path) const {
  const AnchoredFolder parent = platform::openParent(anchors, path);
  if (parent.error != 0) return path;
  if (platform::isLocked(parent.folder.get(), parent.name)) return path;
  const AnchoredFolder grandparent = platform::openParent(anchors, parentPath(path));
  if (grandparent.error == 0 && platform::isLocked(grandparent.folder.get(), grandparent.name)) return path;
  if (!isOpenToChange(parent.folder.get(), ".")) return path;
  struct stat facts {};
  if (::fstatat(parent.folder.get(), parent.name.c_str(), &facts, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISDIR(facts.st_mode)) {
    return std::nullopt;
  }
  if (!isOpenToChange(parent.folder.get(), parent.name) && holdsEntries(parent.folder.get(), parent.name)) {
    return path;
  }
  std::optional<std::string> blocker;
  platform::walkBelow(parent.folder.get(), parent.name, [&](const std::string& relative, const struct stat& entry) {
    const std::string full = below(path, relative);
    const AnchoredFolder holder = platform::openParent(anchors, full);
    if (holder.error != 0) return platform::WalkStep::goOn;
    const bool locked = platform::isLocked(holder.folder.get(), holder.name);
    const bool closedFolder = S_ISDIR(entry.st_mode) && !isOpenToChange(holder.folder.get(), holder.name) &&
                              holdsEntries(holder.folder.get(), holder.name);
    if (!locked && !closedFolder) return platform::WalkStep::goOn;
    blocker = full;
    return platform::WalkStep::stop;
  });
  return blocker;
}

void FileMoves::removeOwned(const std::string& path) const {
  const AnchoredFolder parent = platform::openParent(anchors, path);
  if (parent.error == ENOENT || (parent.error == 0 && !exists(parent))) return;
  if (parent.error != 0) throw errnoError(parent.error, path);
  if (platform::removeItem(parent.folder.get(), parent.name).error == 0) return;
  platform::unlockItem(parent.folder.get(), parent.name);
  const platform::TreeOutcome again = platform::removeItem(parent.folder.get(), parent.name);
  if (again.error != 0) throw errnoError(again.error, below(path, again.where));
}

void FileMoves::copyExclusive(const std::string& from, const std::string& to) const {
  copyThroughHiddenName(*this, from, to, nullptr);
}

void FileMoves::refillOriginal(const std::string& original, const std::string& copy) const {
  const AnchoredFolder originalParent = parentOrThrow(anchors, original);
  const AnchoredFolder copyParent = parentOrThrow(anchors, copy);
  if (!exists(originalParent)) {
    const auto outcome = platform::copyItem(copyParent.folder.get(), copyParent.name, originalParent.folder.get(),
                                            originalParent.name);
    if (outcome.error != 0) throw errnoError(outcome.error, below(original, outcome.where));
    return;
  }
  std::optional<std::system_error> failure;
  platform::walkBelow(copyParent.folder.get(), copyParent.name, [&](const std::string& relative, const struct stat&) {
    const AnchoredFolder there = platform::openParent(anchors, below(original, relative));
    if (there.error == 0 && exists(there)) return platform::WalkStep::goOn;
    const AnchoredFolder from = platform::openParent(anchors, below(copy, relative));
    const int error = there.error != 0 ? there.error : from.error;
    const auto outcome = error != 0 ? platform::TreeOutcome{error, ""}
                                    : platform::copyItem(from.folder.get(), from.name, there.folder.get(), there.name);
    if (outcome.error != 0) {
      failure = errnoError(outcome.error, below(below(original, relative), outcome.where));
      return platform::WalkStep::stop;
    }
    return platform::WalkStep::skipBelow;
  });
  if (failure) throw *failure;
}

std::string FileMoves::acrossVolumes(const std::string& from, const std::string& to) const {
  const std::string name = ScopePlaces::lastComponentOf(from);
  if (const auto blocker = lockedItem(from)) {
    const std::string reason =
        *blocker == from ? "It is locked or its folder cannot be changed"
                         : ScopePlaces::lastComponentOf(*blocker) + " inside it is locked or cannot be removed";
    throw ToolFailure(ToolFailure::Kind::precondition,
                      name + " is on a different disk from where it would go, so moving it means copying it and then "
                             "removing the original, and the original cannot be removed: " +
                          reason + ". Tell the user to unlock it in Finder (Get Info, Locked) and ask again.");
  }
  std::vector<platform::CopiedEntry> taken;
  copyThroughHiddenName(*this, from, to, &taken);
  if (copied) copied(from);
  const AnchoredFolder source = platform::openParent(anchors, from);
  const platform::TreeOutcome removal = source.error != 0
                                            ? platform::TreeOutcome{source.error, ""}
                                            : platform::removeCopied(source.folder.get(), source.name, taken);
  if (removal.error == 0) return leftWords(from, to, leftAt(source, from, taken));
  try {
    refillOriginal(from, to);
    removeOwned(to);
  } catch (const std::exception&) {
    throw Stranded(name + " could not be moved to the other disk, and the attempt could not be undone: a complete "
                          "copy is at " +
                   to + " and part of the original is still at " + from + ". Nothing was lost. Tell the user exactly this.");
  }
  throw errnoError(removal.error, below(from, removal.where));
}

}  // namespace ostrin::tools
