#pragma once
// Batches of file steps, run all or nothing: the steps run in order, and when
// one fails the steps already done are taken back, last first, so that the
// disk is as it was; the failure reaches the model as one sentence that says
// what happened and what, if anything, is left. A batch that succeeds yields
// one change and one undo step per step. Taking back never deletes a
// person's file: a folder the batch made is removed only while it is empty,
// and a take-back that touches what a failed take-back left is not tried.

#include "OstrinSpec/Tools/Change.hpp"
#include "OstrinSpec/Tools/ToolContext.hpp"
#include "OstrinSpec/Tools/UndoStep.hpp"
#include "OstrinTools/Finding/CloudFiles.hpp"
#include "OstrinTools/Changes/FileMoves.hpp"
#include "OstrinTools/Finding/PathDoor.hpp"
#include "OstrinTools/Changes/FileStep.hpp"
#include "OstrinTools/Changes/TrashBin.hpp"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ostrin::tools::FileSteps {

// How to put a done step back at once when a later step of its batch fails.
struct TakeBack {
  // What a batch made itself; a folder only while it is empty, a written
  // file only as that file, a copy whole.
  struct RemoveOwn {
    enum class What { folder, file, copy };
    std::string path;
    What what = What::copy;
    bool operator==(const RemoveOwn&) const = default;
  };
  struct Move {
    std::string from;
    std::string to;
    bool operator==(const Move&) const = default;
  };
  struct Untrash {
    std::string trashed;
    std::string original;
    bool operator==(const Untrash&) const = default;
  };
  std::variant<RemoveOwn, Move, Untrash> way;
  bool operator==(const TakeBack&) const = default;
};

struct Done {
  UndoStep undo;
  TakeBack takeBack;
  // What changed or appeared at the source of a move to another disk while
  // it was moved, and so stayed there, in a sentence; "" when nothing did.
  std::string left;
  bool operator==(const Done&) const = default;
};

struct Ran {
  std::vector<Change> changes;
  std::vector<UndoStep> undo;
  // The sentences of the steps that left something at their source, joined
  // with spaces; the tool's answer ends with them.
  std::string left;
};

// One change per step, summaries from `will`; nothing is touched.
std::vector<Change> planned(const std::vector<FileStep>& steps);

// Runs the batch. Without moves, the exclusive moves anchored at the
// context's scope are used. Throws ToolFailure.
Ran run(const std::vector<FileStep>& steps, const ToolContext& context,
        const std::optional<FileMoves>& moves = std::nullopt);

// Carries out one action. Throws what the action met.
Done perform(const FileStep::Action& action, const std::string& holding, const TrashBin& trash,
             const FileMoves& moves);

// The words for a take-back that failed or was not tried.
std::string leftOver(const TakeBack& takeBack);

// The size lstat gives for a file; none for a folder, a link or a failure.
std::optional<std::uint64_t> size(const std::string& path, bool isFolder, bool isLink);

// The items a batch names, each resolved by the door, not protected, on this
// computer, without repeats and none inside another. Throws ToolFailure.
std::vector<PathDoorItem> sources(const std::vector<std::string>& paths, const PathDoor& door, const std::string& verb,
                                  const CloudFiles& cloud, const std::string& gerund);

// Where each item would land in folder: refused when an item would go into
// itself, two items share a name, or the name is taken there. Throws
// ToolFailure.
std::vector<std::string> targets(const std::vector<PathDoorItem>& items, const std::string& folder,
                                 const PathDoor& door, const std::string& verb);

// The size of a file item; none for a folder or a link.
std::optional<std::uint64_t> size(const PathDoorItem& item);

}  // namespace ostrin::tools::FileSteps
