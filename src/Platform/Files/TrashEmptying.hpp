#pragma once
// Reading and emptying a freedesktop Trash folder ("files" and "info" under
// it) for good. Everything is reached through descriptors opened without
// following links, a link is removed as a link, and nothing on another
// device than the Trash folder itself is entered or removed, so a link or a
// mount placed inside the Trash can never take the emptying elsewhere.

#include <cstdint>
#include <optional>
#include <string>

namespace ostrin::platform {

struct TrashCount {
  // Entries directly in "files".
  std::int64_t items = 0;
  // The blocks they take, links not followed.
  std::int64_t bytes = 0;
};

// None when the Trash's "files" folder cannot be read; a Trash without one
// holds nothing.
std::optional<TrashCount> countTrash(const std::string& trash);

// Removes everything in "files" and "info". Answers the error number of the
// first entry that could not be removed (an entry on another device counts
// as EXDEV), 0 when all went.
int emptyTrashFolder(const std::string& trash);

}  // namespace ostrin::platform
