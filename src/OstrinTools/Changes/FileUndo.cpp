#include "OstrinTools/Changes/FileUndo.hpp"

#include "OstrinSpec/Coding/UUID.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Catalog/Arguments.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"
#include "OstrinTools/Changes/FileWork.hpp"
#include "OstrinTools/Changes/TrashBin.hpp"
#include "OstrinTools/Finding/PathDoor.hpp"
#include "Platform/Files/AnchoredFolders.hpp"
#include "Platform/Files/FolderEntries.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace ostrin::tools {
namespace {

using Kind = ToolFailure::Kind;
using platform::AnchoredFolder;

bool itemAt(const std::string& path) {
  struct stat facts {};
  return ::lstat(path.c_str(), &facts) == 0;
}

bool isFolderAt(const std::string& path) {
  struct stat facts {};
  return ::stat(path.c_str(), &facts) == 0 && S_ISDIR(facts.st_mode);
}

Change changeOf(Change::Kind kind, std::string path, std::optional<std::string> from, std::string summary,
                std::optional<bool> isFolder = std::nullopt) {
  Change change;
  change.id = UUID::random();
  change.kind = kind;
  change.path = std::move(path);
  change.from = std::move(from);
  change.summary = std::move(summary);
  change.isFolder = isFolder;
  return change;
}

// An anchor is trusted as it stands, so one that is gone (the holding folder
// removed while the program ran) is made again by its path, with any missing
// folders above it, owner-only as the program makes its own folders.
void makeAnchor(const std::string& path) {
  struct stat facts {};
  if (path != "/" && ::stat(parentPath(path).c_str(), &facts) != 0) makeAnchor(parentPath(path));
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) throw FileMoves::errnoError(errno, path);
}

// Creates the folder and any missing folders above it, each reached from an
// anchor without following links. Only missing folders are made: a link or a
// file on the way, or a place no anchor holds, fails with its own error.
void makeFolders(const FileMoves& moves, const std::string& path) {
  const int error = platform::openFolder(moves.anchors, path).error;
  if (error == 0) return;
  if (error != ENOENT) throw FileMoves::errnoError(error, path);
  if (std::find(moves.anchors.begin(), moves.anchors.end(), path) != moves.anchors.end()) {
    makeAnchor(path);
    return;
  }
  makeFolders(moves, parentPath(path));
  const AnchoredFolder parent = platform::openParent(moves.anchors, path);
  if (parent.error != 0) throw FileMoves::errnoError(parent.error, path);
  if (::mkdirat(parent.folder.get(), parent.name.c_str(), 0777) != 0 && errno != EEXIST) {
    throw FileMoves::errnoError(errno, path);
  }
}

// The exclusive rename of every put-back, worded with the step's phrase.
// Answers what a move back from another disk left where it was, in words.
std::string renameBack(const FileMoves& moves, const std::string& current, const std::string& destination,
                       const std::string& phrase) {
  try {
    const int error = moves.renamed(current, destination);
    if (error == 0) return "";
    if (error == EXDEV) return moves.acrossVolumes(current, destination);
    if (error == EEXIST) throw FileMoves::errnoError(EEXIST, destination);
    throw FileMoves::errnoError(error, current);
  } catch (const FileMoves::Stranded& stranded) {
    throw ToolFailure(Kind::transient, stranded.message);
  } catch (const ToolFailure&) {
    throw;
  } catch (const std::exception& error) {
    throw toolFailure(error, phrase);
  }
}

std::string setAsideArea(const PathDoor& door) { return childPath(door.holding, "undone"); }

std::string newSetAsidePlace(const PathDoor& door, const std::string& name) {
  return childPath(childPath(setAsideArea(door), UUID::random().text().substr(0, 8)), name);
}

// Puts aside an item the run made: into a folder of its own in the set-aside
// area, keeping its name.
std::string setAside(const FileMoves& moves, const std::string& current, const std::string& destination,
                     const std::string& phrase) {
  try {
    makeFolders(moves, parentPath(destination));
  } catch (const std::exception& error) {
    throw toolFailure(error, phrase);
  }
  return renameBack(moves, current, destination, phrase);
}

// A summary followed by what stayed behind, if anything did.
std::string withLeft(std::string summary, const std::string& left) {
  return left.empty() ? summary : summary + ". " + left;
}

std::optional<Change> removeFolderMade(const PathDoorItem& item, const PathDoor& door, const FileMoves& moves) {
  const std::string name = ScopePlaces::lastComponentOf(item.path);
  const AnchoredFolder parent = platform::openParent(moves.anchors, item.path);
  const auto entries = parent.error == 0 ? platform::folderEntriesAt(parent.folder.get(), parent.name)
                                         : std::optional<std::vector<std::string>>();
  std::int64_t others = 0;
  bool hasDesktopRecord = false;
  if (entries) {
    for (const auto& entry : *entries) {
      struct stat facts {};
      // Only a plain ".DS_Store" file is the desktop's own record; anything
      // else of that name counts as the person's.
      if (entry == ".DS_Store") {
        const platform::AnchoredFolder inside = platform::openFolder(moves.anchors, item.path);
        if (inside.error == 0 &&
            ::fstatat(inside.folder.get(), entry.c_str(), &facts, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(facts.st_mode)) {
          hasDesktopRecord = true;
          continue;
        }
      }
      ++others;
    }
  }
  if (others > 0) {
    throw ToolFailure(Kind::precondition, "The folder " + door.shownPath(item.path) +
                                              " was created by this run but now holds " + groupedDigits(others) +
                                              " " + (others == 1 ? "item" : "items") + ", so it was left in place.");
  }
  const std::string phrase = "delete the folder " + name;
  try {
    if (parent.error != 0) throw FileMoves::errnoError(parent.error, item.path);
    if (hasDesktopRecord) {
      const AnchoredFolder inside = platform::openFolder(moves.anchors, item.path);
      if (inside.error != 0 || ::unlinkat(inside.folder.get(), ".DS_Store", 0) != 0) {
        throw FileMoves::errnoError(inside.error != 0 ? inside.error : errno, item.path + "/.DS_Store");
      }
    }
    // rmdir, never a removal with contents: whatever arrived meanwhile stays.
    if (::unlinkat(parent.folder.get(), parent.name.c_str(), AT_REMOVEDIR) != 0) {
      throw FileMoves::errnoError(errno, item.path);
    }
  } catch (const std::exception& error) {
    throw toolFailure(error, phrase);
  }
  return changeOf(Change::Kind::trashed, item.path, std::nullopt, "Deleted the folder " + door.shownPath(item.path),
                  true);
}

}  // namespace

FileUndo::FileUndo(std::optional<FileMoves> moves) : moves(std::move(moves)) {}

FileUndo::~FileUndo() = default;

UndoReport FileUndo::replay(const std::vector<UndoStep>& steps, const Scope& scope, const Progress& progress) {
  return replay(steps, scope, std::stop_token(), progress);
}

UndoReport FileUndo::replay(const std::vector<UndoStep>& steps, const Scope& scope, const std::stop_token& stop,
                            const Progress& progress) {
  try {
    return offload(stop, [&] {
      const PathDoor door(scope);
      const FileMoves acting = moves ? *moves : FileMoves::within(scope);
      Walked walked = replayAll(steps, door, acting, progress);
      return UndoReport{std::move(walked.restored), std::move(walked.remaining), std::move(walked.failures)};
    });
  } catch (const Cancelled&) {
    return UndoReport{{}, steps, {"Undo was canceled before it started. Nothing was put back."}};
  }
}

FileUndo::Walked FileUndo::replayAll(const std::vector<UndoStep>& steps, const PathDoor& door,
                                     const FileMoves& moves, const Progress& progress) {
  Walked walked;
  std::vector<std::string> blocked;
  const auto tell = [&](std::vector<UndoStep>::const_reverse_iterator step, StepState state) {
    if (progress) progress(static_cast<std::size_t>(steps.rend() - step) - 1, state);
  };
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    const auto paths = touchedPaths(*step);
    std::optional<std::string> overlapping;
    for (const auto& path : paths) {
      if (anyOverlaps(blocked, path)) {
        overlapping = path;
        break;
      }
    }
    if (overlapping) {
      blocked.insert(blocked.end(), paths.begin(), paths.end());
      walked.failures.insert(walked.failures.begin(),
                             ScopePlaces::lastComponentOf(*overlapping) +
                                 " was left as it is: a later change to it could not be undone, and this one builds "
                                 "on that. Undo again once that is sorted out.");
      walked.remaining.insert(walked.remaining.begin(), *step);
      tell(step, StepState::left);
      continue;
    }
    tell(step, StepState::trying);
    try {
      if (auto change = undoOne(*step, door, moves)) walked.restored.push_back(std::move(*change));
      tell(step, StepState::finished);
    } catch (const std::exception& error) {
      blocked.insert(blocked.end(), paths.begin(), paths.end());
      walked.failures.insert(walked.failures.begin(), toolFailure(error, "undo a step").message);
      walked.remaining.insert(walked.remaining.begin(), *step);
      tell(step, StepState::left);
    }
  }
  return walked;
}

std::vector<std::string> FileUndo::touchedPaths(const UndoStep& step) {
  if (const auto* move = step.as<UndoStep::Move>()) {
    return {PathDoor::standardized(move->from), PathDoor::standardized(move->to)};
  }
  if (const auto* remove = step.as<UndoStep::Remove>()) return {PathDoor::standardized(remove->path)};
  if (const auto* restore = step.as<UndoStep::Restore>()) return {PathDoor::standardized(restore->original)};
  if (const auto* untrash = step.as<UndoStep::Untrash>()) return {PathDoor::standardized(untrash->original)};
  return {};
}

bool FileUndo::overlaps(const std::string& a, const std::string& b) {
  const std::string x = Arguments::foldedName(a);
  const std::string y = Arguments::foldedName(b);
  const auto startsWithFolder = [](const std::string& path, const std::string& folder) {
    if (folder == "/") return !path.empty() && path.front() == '/';
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
  };
  return x == y || startsWithFolder(x, y) || startsWithFolder(y, x);
}

bool FileUndo::anyOverlaps(const std::vector<std::string>& paths, const std::string& path) {
  for (const auto& other : paths) {
    if (overlaps(other, path)) return true;
  }
  return false;
}

PathDoorItem FileUndo::currentItem(const std::string& path, const PathDoor& door) {
  const std::string s = PathDoor::standardized(path);
  const std::string name = ScopePlaces::lastComponentOf(s);
  if (!itemAt(s)) {
    throw ToolFailure(Kind::notFound,
                      name + " is no longer at " + door.shownPath(s) + ", so that step could not be undone.");
  }
  const std::string r = PathDoor::resolvedPath(s);
  if (!door.isInsideRoots(r) || PathDoor::isInside(r, door.holding)) {
    throw ToolFailure(Kind::refused, door.shownPath(r) + " is outside the allowed folders, so undo left it alone.");
  }
  PathDoorItem item;
  item.path = r;
  item.isFolder = isFolderAt(r);
  char resolved[PATH_MAX];
  item.isLink = ::realpath(r.c_str(), resolved) == nullptr || std::string(resolved) != r;
  door.refuseProtected(item, "changed by undo");
  return item;
}

std::string FileUndo::placeBack(const std::string& original, const PathDoor& door, const FileMoves& moves,
                                const std::string& name, const std::optional<std::string>& current, bool recreate) {
  const std::string s = PathDoor::standardized(original);
  const std::string folder = PathDoor::normalize(parentPath(s));
  const std::string target = childPath(folder, ScopePlaces::lastComponentOf(s));
  if (!door.isInsideRoots(folder) || PathDoor::isInside(folder, door.holding)) {
    throw ToolFailure(Kind::refused, door.shownPath(target) + " is outside the allowed folders, so undo did not put " +
                                         name + " there.");
  }
  if (itemAt(target) && (!current || PathDoor::resolvedPath(target) != *current)) {
    throw ToolFailure(Kind::precondition, name + " could not be put back: " + door.shownPath(target) +
                                              " is taken by another item now. Move or rename that item, then undo "
                                              "again.");
  }
  if (isFolderAt(folder)) return target;
  if (recreate) {
    try {
      makeFolders(moves, folder);
    } catch (const std::exception& error) {
      throw toolFailure(error, "recreate the folder " + door.shownPath(folder));
    }
    return target;
  }
  throw ToolFailure(Kind::precondition,
                    name + " could not be put back: the folder " + door.shownPath(folder) + " no longer exists.");
}

std::optional<Change> FileUndo::undoOne(const UndoStep& step, const PathDoor& door, const FileMoves& moves) {
  if (const auto* move = step.as<UndoStep::Move>()) {
    const std::string to = PathDoor::standardized(move->to);
    const std::string area = setAsideArea(door);
    if (to != area && PathDoor::isInside(to, area)) {
      if (!itemAt(PathDoor::standardized(move->from))) return std::nullopt;
      const PathDoorItem copy = currentItem(move->from, door);
      const std::string left =
          setAside(moves, copy.path, to, "delete the copy " + ScopePlaces::lastComponentOf(copy.path));
      return changeOf(Change::Kind::trashed, copy.path, std::nullopt,
                      withLeft("Deleted the copy " + door.shownPath(copy.path), left));
    }
    const PathDoorItem item = currentItem(move->from, door);
    const std::string name = ScopePlaces::lastComponentOf(item.path);
    const std::string target = placeBack(move->to, door, moves, name, item.path, false);
    const std::string left = renameBack(moves, item.path, target, "move " + name + " back");
    const bool sameFolder = parentPath(item.path) == parentPath(target);
    return changeOf(sameFolder ? Change::Kind::renamed : Change::Kind::moved, target, item.path,
                    withLeft(sameFolder ? "Renamed " + name + " back to " + ScopePlaces::lastComponentOf(target)
                                        : "Moved " + name + " back to " + door.shownPath(parentPath(target)),
                             left));
  }
  if (const auto* remove = step.as<UndoStep::Remove>()) {
    if (!itemAt(PathDoor::standardized(remove->path))) return std::nullopt;
    const PathDoorItem item = currentItem(remove->path, door);
    if (item.isFolder && !item.isLink) return removeFolderMade(item, door, moves);
    const std::string name = ScopePlaces::lastComponentOf(item.path);
    const std::string left = setAside(moves, item.path, newSetAsidePlace(door, name), "delete " + name);
    return changeOf(Change::Kind::trashed, item.path, std::nullopt,
                    withLeft("Deleted " + door.shownPath(item.path), left));
  }
  if (const auto* restore = step.as<UndoStep::Restore>()) {
    const std::string name = ScopePlaces::lastComponentOf(PathDoor::standardized(restore->original));
    const std::string held = PathDoor::standardized(restore->held);
    const std::string h = itemAt(held) ? PathDoor::resolvedPath(held) : std::string();
    if (h.empty() || h == door.holding || !PathDoor::isInside(h, door.holding)) {
      throw ToolFailure(Kind::notFound, name + " is no longer being held, so it cannot be brought back.");
    }
    const std::string target = placeBack(restore->original, door, moves, name, std::nullopt, true);
    const std::string left = renameBack(moves, h, target, "bring " + name + " back");
    for (const std::string& folder : {parentPath(h), parentPath(parentPath(h))}) {
      if (folder != door.holding && PathDoor::isInside(folder, door.holding)) ::rmdir(folder.c_str());
    }
    return changeOf(Change::Kind::moved, target, h,
                    withLeft("Brought " + name + " back to " + door.shownPath(parentPath(target)), left));
  }
  if (const auto* untrash = step.as<UndoStep::Untrash>()) {
    const std::string name = ScopePlaces::lastComponentOf(PathDoor::standardized(untrash->original));
    const std::string trashed = PathDoor::standardized(untrash->trashed);
    if (!itemAt(trashed)) {
      if (!itemAt(PathDoor::standardized(untrash->original))) {
        throw ToolFailure(Kind::notFound, "The Trash has been emptied since, so those files can't be put back.");
      }
      return std::nullopt;
    }
    const std::string r = PathDoor::resolvedPath(trashed);
    const TrashBin trash(door.trash);
    // Only the real trash folders: a path merely named like one is not taken.
    const std::string anchor = trash.anchorFor(r);
    if (anchor.empty()) {
      throw ToolFailure(Kind::refused, name + " is no longer in the Trash, so it was left where it is.");
    }
    const std::string target = placeBack(untrash->original, door, moves, name, std::nullopt, true);
    const std::string left = renameBack(moves.adding(anchor), r, target, "put " + name + " back");
    trash.forget(r);
    return changeOf(Change::Kind::moved, target, r,
                    withLeft("Put " + name + " back in " + door.shownPath(parentPath(target)), left));
  }
  throw ToolFailure(Kind::refused, "Putting back a change to " + step.as<UndoStep::Domain>()->undo.domain +
                                       " is not something the file tools do.");
}

}  // namespace ostrin::tools
