#include "OstrinTools/Changes/FileSteps.hpp"

#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinSpec/Coding/UUID.hpp"
#include "OstrinTools/Catalog/Arguments.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"
#include "Platform/Files/AnchoredFolders.hpp"
#include "Platform/Files/FileDescriptor.hpp"
#include "Platform/Files/FileOpening.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <unicode/unistr.h>

#include <algorithm>
#include <cerrno>
#include <span>

namespace ostrin::tools::FileSteps {
namespace {

using platform::AnchoredFolder;

AnchoredFolder parentOrThrow(const FileMoves& moves, const std::string& path) {
  AnchoredFolder parent = platform::openParent(moves.anchors, path);
  if (parent.error != 0) throw FileMoves::errnoError(parent.error, path);
  return parent;
}

// The exclusive rename of a move, a take-back or a trash, read the same way
// everywhere: another disk means copy and remove; a taken name names the
// target; any other error the item. Answers what a move to another disk left
// at the source, in words.
std::string moveItem(const FileMoves& moves, const std::string& from, const std::string& to) {
  const int error = moves.renamed(from, to);
  if (error == 0) return "";
  if (error == EXDEV) return moves.acrossVolumes(from, to);
  if (error == EEXIST) throw FileMoves::errnoError(EEXIST, to);
  throw FileMoves::errnoError(error, from);
}

void writeNewFile(const FileMoves& moves, const std::string& path, const std::vector<std::byte>& data) {
  const AnchoredFolder parent = parentOrThrow(moves, path);
  platform::FileDescriptor file(::openat(parent.folder.get(), parent.name.c_str(),
                                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (!file.isOpen()) throw FileMoves::errnoError(errno, path);
  int error = platform::writeAll(file, std::span(data.data(), data.size()));
  if (const int closed = file.close(); error == 0) error = closed;
  if (error != 0) {
    // The file is the one just created exclusively: nothing else is lost.
    ::unlinkat(parent.folder.get(), parent.name.c_str(), 0);
    throw FileMoves::errnoError(error, path);
  }
}

std::string takeBackOne(const TakeBack& takeBack, const TrashBin& trash, const FileMoves& moves) {
  if (const auto* own = std::get_if<TakeBack::RemoveOwn>(&takeBack.way)) {
    switch (own->what) {
      case TakeBack::RemoveOwn::What::copy: moves.removeOwned(own->path); return "";
      case TakeBack::RemoveOwn::What::folder: {
        // Only while it is empty: whatever is in it now is not the batch's.
        const AnchoredFolder parent = parentOrThrow(moves, own->path);
        if (::unlinkat(parent.folder.get(), parent.name.c_str(), AT_REMOVEDIR) != 0) {
          throw FileMoves::errnoError(errno, own->path);
        }
        return "";
      }
      case TakeBack::RemoveOwn::What::file: {
        const AnchoredFolder parent = parentOrThrow(moves, own->path);
        struct stat facts {};
        if (::fstatat(parent.folder.get(), parent.name.c_str(), &facts, AT_SYMLINK_NOFOLLOW) != 0) {
          throw FileMoves::errnoError(errno, own->path);
        }
        if (!S_ISREG(facts.st_mode)) throw FileMoves::errnoError(EEXIST, own->path);
        if (::unlinkat(parent.folder.get(), parent.name.c_str(), 0) != 0) {
          throw FileMoves::errnoError(errno, own->path);
        }
        return "";
      }
    }
  }
  if (const auto* move = std::get_if<TakeBack::Move>(&takeBack.way)) return moveItem(moves, move->from, move->to);
  const auto& untrash = std::get<TakeBack::Untrash>(takeBack.way);
  const std::string anchor = trash.anchorFor(untrash.trashed);
  std::string left = moveItem(anchor.empty() ? moves : moves.adding(anchor), untrash.trashed, untrash.original);
  trash.forget(untrash.trashed);
  return left;
}

std::vector<std::string> touchedPaths(const TakeBack& takeBack) {
  if (const auto* own = std::get_if<TakeBack::RemoveOwn>(&takeBack.way)) return {own->path};
  if (const auto* move = std::get_if<TakeBack::Move>(&takeBack.way)) return {move->from, move->to};
  const auto& untrash = std::get<TakeBack::Untrash>(takeBack.way);
  return {untrash.trashed, untrash.original};
}

bool overlapsAny(const std::vector<std::string>& blocked, const std::vector<std::string>& paths) {
  for (const auto& a : blocked) {
    for (const auto& b : paths) {
      if (platform::liesWithin(a, b) || platform::liesWithin(b, a)) return true;
    }
  }
  return false;
}

std::string lowerFirst(std::string text) {
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

// Two names that would collide in a folder that ignores case share a key.
std::string nameKey(const std::string& name) {
  std::string key;
  icu::UnicodeString::fromUTF8(Arguments::foldedName(name)).toUpper().toLower().toUTF8String(key);
  return key;
}

Change changeOf(const FileStep& step, const std::string& summary) {
  Change change;
  change.id = UUID::random();
  change.kind = step.kind;
  change.summary = summary;
  std::visit(
      [&](const auto& action) {
        using Action = std::decay_t<decltype(action)>;
        if constexpr (std::is_same_v<Action, FileStep::MakeFolder>) {
          change.path = action.path;
          change.isFolder = true;
        } else if constexpr (std::is_same_v<Action, FileStep::Move> || std::is_same_v<Action, FileStep::Copy>) {
          change.path = action.to;
          change.from = action.from;
          change.bytes = step.bytes;
        } else if constexpr (std::is_same_v<Action, FileStep::Trash>) {
          change.path = action.path;
          change.bytes = step.bytes;
        } else {
          change.path = action.path;
          change.bytes = action.data.size();
        }
      },
      step.action);
  return change;
}

}  // namespace

std::vector<Change> planned(const std::vector<FileStep>& steps) {
  std::vector<Change> changes;
  for (const auto& step : steps) changes.push_back(changeOf(step, step.will));
  return changes;
}

Done perform(const FileStep::Action& action, const std::string& holding, const TrashBin& trash,
             const FileMoves& moves) {
  if (const auto* make = std::get_if<FileStep::MakeFolder>(&action)) {
    const AnchoredFolder parent = parentOrThrow(moves, make->path);
    if (::mkdirat(parent.folder.get(), parent.name.c_str(), 0777) != 0) {
      throw FileMoves::errnoError(errno, make->path);
    }
    return {UndoStep{UndoStep::Remove{make->path}},
            TakeBack{TakeBack::RemoveOwn{make->path, TakeBack::RemoveOwn::What::folder}}, ""};
  }
  if (const auto* move = std::get_if<FileStep::Move>(&action)) {
    std::string left = moveItem(moves, move->from, move->to);
    return {UndoStep{UndoStep::Move{move->to, move->from}}, TakeBack{TakeBack::Move{move->to, move->from}},
            std::move(left)};
  }
  if (const auto* copy = std::get_if<FileStep::Copy>(&action)) {
    moves.copyExclusive(copy->from, copy->to);
    const std::string setAside = childPath(childPath(childPath(holding, "undone"), UUID::random().text().substr(0, 8)),
                                           ScopePlaces::lastComponentOf(copy->to));
    return {UndoStep{UndoStep::Move{copy->to, setAside}},
            TakeBack{TakeBack::RemoveOwn{copy->to, TakeBack::RemoveOwn::What::copy}}, ""};
  }
  if (const auto* trashStep = std::get_if<FileStep::Trash>(&action)) {
    std::string left;
    const std::string trashed = trash.trash(trashStep->path, moves, &left);
    return {UndoStep{UndoStep::Untrash{trashed, trashStep->path}},
            TakeBack{TakeBack::Untrash{trashed, trashStep->path}}, std::move(left)};
  }
  const auto& write = std::get<FileStep::Write>(action);
  writeNewFile(moves, write.path, write.data);
  return {UndoStep{UndoStep::Remove{write.path}},
          TakeBack{TakeBack::RemoveOwn{write.path, TakeBack::RemoveOwn::What::file}}, ""};
}

std::string leftOver(const TakeBack& takeBack) {
  if (const auto* own = std::get_if<TakeBack::RemoveOwn>(&takeBack.way)) {
    return own->path + " was created and is still there";
  }
  if (const auto* move = std::get_if<TakeBack::Move>(&takeBack.way)) return "an item is now at " + move->from;
  const auto& untrash = std::get<TakeBack::Untrash>(takeBack.way);
  return ScopePlaces::lastComponentOf(untrash.original) + " is in the Trash at " + untrash.trashed;
}

std::optional<std::uint64_t> size(const std::string& path, bool isFolder, bool isLink) {
  if (isFolder || isLink) return std::nullopt;
  struct stat facts {};
  if (::lstat(path.c_str(), &facts) != 0) return std::nullopt;
  return facts.st_size < 0 ? 0 : static_cast<std::uint64_t>(facts.st_size);
}

Ran run(const std::vector<FileStep>& steps, const ToolContext& context, const std::optional<FileMoves>& moves) {
  const std::string holding = ScopePlaces::standardized(context.scope.holding);
  const TrashBin trash(context.scope.trash);
  const FileMoves acting = moves ? *moves : FileMoves::within(context.scope);
  const auto total = static_cast<std::int64_t>(steps.size());
  std::vector<Done> done;

  const auto takeBackAll = [&]() {
    std::vector<std::string> blocked;
    std::vector<std::string> left;
    // What moved back from another disk only in part, in words.
    std::string kept;
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
      const auto touched = touchedPaths(it->takeBack);
      bool failed = overlapsAny(blocked, touched);
      if (!failed) {
        try {
          if (const std::string partly = takeBackOne(it->takeBack, trash, acting); !partly.empty()) {
            kept += " " + partly;
          }
        } catch (const std::exception&) {
          failed = true;
        }
      }
      if (failed) {
        left.push_back(leftOver(it->takeBack));
        blocked.insert(blocked.end(), touched.begin(), touched.end());
      }
    }
    if (left.empty()) return std::pair<std::string, std::string>{"", kept};
    std::string joined;
    for (const auto& sentence : left) joined += (joined.empty() ? "" : "; ") + sentence;
    return std::pair<std::string, std::string>{" The earlier steps of this batch could not all be put back: " +
                                                   joined + ". List the folders to see where things are now.",
                                               kept};
  };

  for (const auto& step : steps) {
    try {
      done.push_back(perform(step.action, holding, trash, acting));
    } catch (const FileMoves::Stranded& stranded) {
      const auto [tail, kept] = takeBackAll();
      throw ToolFailure(ToolFailure::Kind::transient, stranded.message + tail + kept);
    } catch (const std::exception& error) {
      const auto [tail, kept] = takeBackAll();
      const ToolFailure failure = toolFailure(error, lowerFirst(step.will));
      const std::string closing = !tail.empty()         ? tail
                                  : steps.size() == 1 ? " Nothing was changed."
                                                      : " Nothing in this batch was changed.";
      throw ToolFailure(failure.kind, failure.message + closing + kept);
    }
    if (total > 1 && context.progress) context.progress(static_cast<std::int64_t>(done.size()), total);
  }

  Ran ran;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    ran.changes.push_back(changeOf(steps[i], steps[i].did));
    ran.undo.push_back(done[i].undo);
    if (!done[i].left.empty()) ran.left += (ran.left.empty() ? "" : " ") + done[i].left;
  }
  return ran;
}

std::vector<PathDoorItem> sources(const std::vector<std::string>& paths, const PathDoor& door, const std::string& verb,
                                  const CloudFiles& cloud, const std::string& gerund) {
  std::vector<PathDoorItem> items;
  for (const auto& path : paths) {
    const PathDoorItem item = door.existingItem(path, PathDoor::Want::item);
    door.refuseProtected(item, verb);
    cloud.refusePlaceholders(item.path, item.isFolder, item.isLink, door, gerund);
    if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
  }
  for (const auto& a : items) {
    for (const auto& b : items) {
      if (a == b) continue;
      if (platform::liesWithin(a.path, b.path)) {
        throw ToolFailure(ToolFailure::Kind::invalid,
                          door.shownPath(a.path) + " is inside " + door.shownPath(b.path) +
                              ", which is also in this batch. List the folder or the items inside it, not both.");
      }
    }
  }
  return items;
}

std::vector<std::string> targets(const std::vector<PathDoorItem>& items, const std::string& folder,
                                 const PathDoor& door, const std::string& verb) {
  std::vector<std::string> found;
  std::vector<std::pair<std::string, const PathDoorItem*>> keys;
  for (const auto& item : items) {
    if (platform::liesWithin(folder, item.path)) {
      throw ToolFailure(ToolFailure::Kind::invalid, door.shownPath(item.path) + " cannot be " + verb +
                                                        " into itself or into a folder inside it. Choose another "
                                                        "folder.");
    }
    const std::string name = ScopePlaces::lastComponentOf(item.path);
    const std::string target = childPath(folder, name);
    const std::string key = nameKey(name);
    for (const auto& [earlierKey, earlier] : keys) {
      if (earlierKey != key) continue;
      throw ToolFailure(ToolFailure::Kind::precondition,
                        door.shownPath(earlier->path) + " and " + door.shownPath(item.path) +
                            " have the same name, so they cannot both go into " + door.shownPath(folder) +
                            ". Rename one first with rename_item, or send them separately to different folders.");
    }
    keys.emplace_back(key, &item);
    struct stat facts {};
    if (::lstat(target.c_str(), &facts) == 0) {
      throw ToolFailure(ToolFailure::Kind::precondition,
                        door.shownPath(folder) + " already holds an item named " + name + " (" +
                            door.shownPath(target) +
                            "). Ostrin never replaces an existing item. Rename one of them first with rename_item, or "
                            "choose another folder.");
    }
    found.push_back(target);
  }
  return found;
}

std::optional<std::uint64_t> size(const PathDoorItem& item) { return size(item.path, item.isFolder, item.isLink); }

}  // namespace ostrin::tools::FileSteps
