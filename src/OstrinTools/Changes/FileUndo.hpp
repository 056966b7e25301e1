#pragma once
// Putting back the file changes of a run, from the last to the first: items
// moved back where they were, copies and new files set aside in the holding
// folder rather than deleted, folders the run made removed once they are
// empty again, items brought back from the holding folder and the trash. It
// never replaces an item, and a step that cannot be put back is reported and
// left, together with every earlier step that builds on it.

#include "OstrinSpec/Tools/Change.hpp"
#include "OstrinSpec/Tools/UndoReplaying.hpp"
#include "OstrinTools/Changes/FileMoves.hpp"

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace ostrin::tools {

struct PathDoor;
struct PathDoorItem;

class FileUndo : public UndoReplaying {
 public:
  // Without moves, the exclusive moves anchored at each replay's scope.
  explicit FileUndo(std::optional<FileMoves> moves = std::nullopt);
  ~FileUndo() override;

  using UndoReplaying::replay;
  UndoReport replay(const std::vector<UndoStep>& steps, const Scope& scope, const Progress& progress) override;
  // The same, unless a stop was requested before it began.
  UndoReport replay(const std::vector<UndoStep>& steps, const Scope& scope, const std::stop_token& stop,
                    const Progress& progress = {});

  std::optional<FileMoves> moves;

  struct Walked {
    std::vector<Change> restored;
    std::vector<UndoStep> remaining;
    std::vector<std::string> failures;
  };
  static Walked replayAll(const std::vector<UndoStep>& steps, const PathDoor& door, const FileMoves& moves,
                          const Progress& progress = {});
  // Puts one step back; none when there was nothing left to do. Throws.
  static std::optional<Change> undoOne(const UndoStep& step, const PathDoor& door, const FileMoves& moves);
  static std::vector<std::string> touchedPaths(const UndoStep& step);
  static bool overlaps(const std::string& a, const std::string& b);
  static bool anyOverlaps(const std::vector<std::string>& paths, const std::string& path);
  static PathDoorItem currentItem(const std::string& path, const PathDoor& door);
  static std::string placeBack(const std::string& original, const PathDoor& door, const FileMoves& moves,
                               const std::string& name,
                               const std::optional<std::string>& current, bool recreate);
};

}  // namespace ostrin::tools
