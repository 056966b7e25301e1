#pragma once
// The replayer that the undo of a run uses: it splits the run's steps into
// runs of one domain, hands each to that domain's replayer from the last to
// the first, and names every step that no replayer takes.

#include "OstrinSpec/Tools/UndoReplaying.hpp"

#include <map>
#include <memory>
#include <string>

namespace ostrin {

class UndoRegistry : public UndoReplaying {
 public:
  UndoRegistry(std::map<std::string, std::shared_ptr<UndoReplaying>> domains, std::shared_ptr<UndoReplaying> others);
  ~UndoRegistry() override;

  using UndoReplaying::replay;
  // Runs are replayed one after another, the latest first; each replayer sees
  // its run in the order the changes were made, and what it tells of its
  // steps is told on by their places in the whole list. Restored changes list
  // the latest run's first; remaining steps and failures read in the order the
  // changes were made.
  UndoReport replay(const std::vector<UndoStep>& steps, const Scope& scope, const Progress& progress) override;

  // The replayer of each domain, by the domain of its steps.
  std::map<std::string, std::shared_ptr<UndoReplaying>> domains;
  // The replayer of every step that is not a domain step (the file steps);
  // without one, file steps are left undone like those of an unknown domain.
  std::shared_ptr<UndoReplaying> others;
};

}  // namespace ostrin
