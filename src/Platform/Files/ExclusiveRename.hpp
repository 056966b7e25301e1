#pragma once
// Renaming that never replaces an item. Where the file system supports it the
// kernel itself refuses (renameat2 with RENAME_NOREPLACE). Elsewhere a regular
// file is given its new name with link(2), which refuses a name that is
// taken, and then loses its old one; any other item is refused there, since
// no call of such a file system can move it without the risk of replacing
// what another program placed at the target meanwhile.

#include <cerrno>
#include <string>

namespace ostrin::platform {

// The answer where the file system cannot rename the item without that risk:
// a folder or a link on a file system that refuses the no-replace flag, or a
// file on one that has no second names either.
inline constexpr int renameRefusedError = ENOSYS;

// Renames from to to. Returns 0, or the system's error number: EEXIST when an
// item is at to, including another name (a hard link) of the same file, for
// which rename(2) would do nothing and still succeed; renameRefusedError as
// above. A change of letter case of one entry, on a folder that ignores case,
// is carried out.
int renameExclusive(const std::string& from, const std::string& to);

// The way of file systems that refuse the no-replace flag, described above.
int renameByLinking(const std::string& from, const std::string& to);

// renameExclusive for entries of open folders (O_PATH descriptors will do),
// so that the folders cannot be swapped between the check and the rename.
int renameExclusiveAt(int fromFolder, const std::string& fromName, int toFolder, const std::string& toName);

// renameByLinking for entries of open folders.
int renameByLinkingAt(int fromFolder, const std::string& fromName, int toFolder, const std::string& toName);

}  // namespace ostrin::platform
