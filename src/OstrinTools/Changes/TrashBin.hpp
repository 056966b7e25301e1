#pragma once
// The trash of a scope: moves one item there and says where it now lies, so
// that undo can bring it back, and tells whether a path lies in it. The trash
// is either a folder the scope names (the sandbox's, or one inside the
// holding folder) or the desktop's own trash.

#include "OstrinSpec/Tools/Scope.hpp"

#include <string>

namespace ostrin::tools {

struct FileMoves;

struct TrashBin {
  Scope::Trash place;
  // Where the desktop's home trash is; tests give a folder of their own.
  std::string homeTrash;

  // The desktop's home trash is taken from the environment.
  explicit TrashBin(Scope::Trash place);
  TrashBin(Scope::Trash place, std::string homeTrash);

  // Moves the item at path into the trash; answers the full path of the item
  // there. A trash folder on another disk may leave at path what changed
  // while the item was moved; left then gets the sentence that names it.
  // Throws ToolFailure or a system error.
  std::string trash(const std::string& path, const FileMoves& moves, std::string* left = nullptr) const;
  // Whether path lies in the trash: strictly inside the scope's trash folder,
  // or inside the files of a real desktop trash.
  bool holds(const std::string& path) const;
  // The folder a trashed item lies in, trusted as an anchor; none when path
  // is not in the trash.
  std::string anchorFor(const std::string& path) const;
  // Tidies after an item at path was taken out of the trash: the desktop
  // trash drops its record of it.
  void forget(const std::string& path) const;

  // The full path of the first free name for name in folder: name, then
  // "base 2.ext", "base 3.ext"…
  static std::string freeName(const std::string& name, const std::string& folder);
  // The n-th candidate of that sequence (1 is the name itself).
  static std::string candidateName(const std::string& name, int n);

  bool operator==(const TrashBin&) const = default;
};

}  // namespace ostrin::tools
