#pragma once
// How the file tools rename, move, copy and remove items without ever
// replacing one: an exclusive rename, a move to another disk made of a copy
// and a removal that is repaired when it stops half-way, a copy that lands
// under a hidden name before it is renamed into place, and the removal of
// what a batch made itself. Every act starts from an anchor (an allowed
// folder, the holding folder, a trash folder) and reaches its folder without
// following any link, so a folder swapped for a link after the checks cannot
// send it elsewhere.

#include "OstrinSpec/Tools/Scope.hpp"

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace ostrin::tools {

struct FileMoves {
  // Renames from to to under the anchors without replacing anything; answers
  // 0 or the error number (EEXIST when something is at to, EXDEV when the two
  // lie on different disks). May be called from any thread.
  using Rename = std::function<int(const std::vector<std::string>& anchors, const std::string& from,
                                   const std::string& to)>;

  Rename rename;
  // The folders every act starts from; none: paths are taken as they stand.
  std::vector<std::string> anchors;
  // Called when a move to another disk has copied the item and before the
  // original goes, with the original's path; tests change the original there.
  std::function<void(const std::string& from)> copied;

  // The exclusive rename, with no anchors.
  static FileMoves standard();
  // The exclusive rename, anchored at the scope's allowed folders, holding
  // folder and trash.
  static FileMoves within(const Scope& scope);

  // The same moves with one more anchor.
  FileMoves adding(const std::string& anchor) const;
  int renamed(const std::string& from, const std::string& to) const { return rename(anchors, from, to); }

  // A move whose rename answered EXDEV: copy, flush the copy to the disk,
  // then remove of the original only what was copied and is unchanged since.
  // An original that cannot be removed is refused before anything is copied;
  // a removal that stops half-way is repaired from the copy. Answers the
  // sentence naming what changed or appeared meanwhile and so stays where it
  // is, or "" when all of it moved. Throws ToolFailure, Stranded or a system
  // error.
  [[nodiscard]] std::string acrossVolumes(const std::string& from, const std::string& to) const;
  // Copies from to to, through a hidden name beside to; never leaves a
  // half-made copy at to and never replaces what is there.
  void copyExclusive(const std::string& from, const std::string& to) const;
  // The item that would keep path from being removed, or none.
  std::optional<std::string> lockedItem(const std::string& path) const;
  // Removes an item that this program made (a copy), unlocking it when it
  // came out locked. Nothing at path is no failure.
  void removeOwned(const std::string& path) const;
  // Copies back from copy whatever is missing under original.
  void refillOriginal(const std::string& original, const std::string& copy) const;

  // The system error for an error number, naming the path concerned.
  static std::system_error errnoError(int number, const std::string& path);

  // A move to another disk that failed half-way and could not be undone.
  struct Stranded : std::exception {
    explicit Stranded(std::string message) : message(std::move(message)) {}
    ~Stranded() override;
    const char* what() const noexcept override { return message.c_str(); }
    std::string message;
  };
};

// The path without its last component ("/" for an item in the root).
std::string parentPath(const std::string& path);
// folder + "/" + name, with no doubled "/" after the root.
std::string childPath(const std::string& folder, const std::string& name);

}  // namespace ostrin::tools
