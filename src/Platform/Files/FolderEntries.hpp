#pragma once
// The names a folder holds, read straight from the directory, in the order
// the file system gives them.

#include <optional>
#include <string>
#include <vector>

namespace ostrin::platform {

// Every entry but "." and "..", hidden ones included; none when the folder
// cannot be opened or read.
std::optional<std::vector<std::string>> folderEntries(const std::string& folder);

// The same for the entry `name` of an open folder (any descriptor, O_PATH
// ones included; "." for that folder itself). A link at `name` is not
// followed: it gives none.
std::optional<std::vector<std::string>> folderEntriesAt(int folder, const std::string& name);

}  // namespace ostrin::platform
