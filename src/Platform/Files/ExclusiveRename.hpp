#pragma once
// Renaming that never replaces an item. Where the file system supports it the
// kernel itself refuses (renameat2 with RENAME_NOREPLACE); elsewhere the
// target is looked at first and the rename follows as a second step.

#include <string>

namespace ostrin::platform {

// Renames from to to. Returns 0, or the system's error number: EEXIST when an
// item is at to, including another name (a hard link) of the same file, for
// which rename(2) would do nothing and still succeed. A change of letter case
// of one entry, on a folder that ignores case, is carried out.
int renameExclusive(const std::string& from, const std::string& to);

// The look-then-rename way, for file systems that refuse the no-replace flag.
// Another program could place an item at to between the look and the rename,
// so it is used only where the kernel cannot refuse by itself.
int renameAfterLooking(const std::string& from, const std::string& to);

// renameExclusive for entries of open folders (O_PATH descriptors will do),
// so that the folders cannot be swapped between the check and the rename.
int renameExclusiveAt(int fromFolder, const std::string& fromName, int toFolder, const std::string& toName);

}  // namespace ostrin::platform
