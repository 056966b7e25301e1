#pragma once
// Whole items, a file, a symbolic link or a folder with everything in it,
// copied, removed and walked relative to open folders. Nothing here follows
// a link: a link is copied as a link and removed as a link, so a walk never
// leaves the item it was given. FIFOs, sockets and devices are never copied:
// a copy that meets one fails, so a move never drops one silently.

#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace ostrin::platform {

// The error a copy gives for a FIFO, socket or device.
inline constexpr int specialFileError = EOPNOTSUPP;

struct TreeOutcome {
  // 0, or the error number of the first failure.
  int error = 0;
  // Where that failure was met, relative to the item ("" for the item itself).
  std::string where;
};

// One entry that a copy took, with the facts it had when it was read, so
// that the original can later be told from whatever took its place.
struct CopiedEntry {
  // Relative to the item ("" for the item itself).
  std::string relative;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  bool isFolder = false;
};

// Copies the entry fromName of fromFolder to toName in toFolder, which must
// not exist (it is created exclusively). Contents, modes (set-id bits
// dropped) and modification times are kept. On a failure what was made so
// far stays, for the caller to remove. With taken, every copied file and
// folder is flushed to the disk before the copy counts as made, and each
// entry copied is noted there, a folder before what it holds.
TreeOutcome copyItem(int fromFolder, const std::string& fromName, int toFolder, const std::string& toName,
                     std::vector<CopiedEntry>* taken = nullptr);

// Removes, of the entry `name` of `folder`, only the entries that a copy
// took and that are still as it read them: the same device and inode, and
// for anything but a folder the same size and modification time. A folder
// goes only once it is empty, so whatever changed or appeared after the copy
// stays where it is, and so do the folders that hold it. Entries that are
// gone already are passed over; the first other failure stops the removal.
TreeOutcome removeCopied(int folder, const std::string& name, const std::vector<CopiedEntry>& taken);

// Removes the entry and, for a folder (not a link to one), everything in it.
// Stops at the first failure, leaving what was not yet removed.
TreeOutcome removeItem(int folder, const std::string& name);

enum class WalkStep { goOn, skipBelow, stop };

// Visits every entry below the folder entry `name` of `folder`, in listing
// order, a folder before what it holds. The visitor gets the entry's path
// relative to that folder and its lstat facts, and may skip what is below a
// folder or stop. Folders that cannot be opened are passed over.
void walkBelow(int folder, const std::string& name,
               const std::function<WalkStep(const std::string& relative, const struct stat& facts)>& visit);

// The entry carries the immutable or append-only attribute (chattr +i, +a),
// which keeps it from being removed or renamed even by its owner.
bool isLocked(int folder, const std::string& name);

// Clears those attributes on the entry and everything below it and opens
// every folder to its owner (0700), so that an item this program made and
// that came out locked can be removed.
void unlockItem(int folder, const std::string& name);

}  // namespace ostrin::platform
