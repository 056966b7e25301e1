#pragma once
// What may be a sandbox: a folder of its own that stands in for the home
// folder, checked against this computer's real home folders on resolved paths
// so that a folder reached through a link or another mount is still known.
// Also the path resolution and the three comparisons of folders by device
// and inode that the assembly uses wherever it compares places. Nothing here
// creates, changes or deletes anything; a failing lstat or realpath is an
// answer, never an error.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::live::Sandboxes {

// The inner folders a sandbox must not reach out of through a link.
inline constexpr std::array<std::string_view, 6> sandboxFolders{"Desktop", "Documents", "Downloads",
                                                                ".ostrin", "Library",   "Applications"};

// The sentence that refuses the folder as a sandbox, or none when it may be
// one. The homes are the folders to guard, RealHomes::onThisMac() in use.
std::optional<std::string> problem(const std::string& folder, const std::vector<std::string>& homes);

// The path with every link resolved; a part that does not exist yet is kept
// as written after its nearest existing folder.
std::string realPath(const std::string& location);

// The same texts, or the same item by lstat's device and inode.
bool isSameFolder(const std::string& a, const std::string& b);

// Whether the item lies inside the folder, also under another path of it.
bool holds(const std::string& folder, const std::string& item);

// Whether the path is the folder or lies inside it.
bool isInside(const std::string& path, const std::string& folder);

}  // namespace ostrin::live::Sandboxes

namespace ostrin::live::RealHomes {

// The home folders of this computer: the process's, $HOME, the real and
// effective users' and every account's that exists as a folder, each once,
// in the order first found. Worked out once per process.
const std::vector<std::string>& onThisMac();

}  // namespace ostrin::live::RealHomes
