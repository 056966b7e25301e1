#pragma once
// The whole text of a small system file (a desktop entry, a file under /proc).
// Such files can vanish or fail part-way through a read, as a process under
// /proc exits; that is an absent text, never an exception.

#include <optional>
#include <string>

namespace ostrin::platform {

// None when the file cannot be opened or a read fails.
std::optional<std::string> fileText(const std::string& path);

}  // namespace ostrin::platform
