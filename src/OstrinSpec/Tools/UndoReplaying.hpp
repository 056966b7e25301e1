#pragma once
// A domain's replay of undo steps: each domain (files, calendar, mail,
// settings…) puts back its own changes and says plainly what it could not.

#include "OstrinSpec/Tools/Scope.hpp"
#include "OstrinSpec/Tools/UndoReport.hpp"
#include "OstrinSpec/Tools/UndoStep.hpp"

#include <cstddef>
#include <functional>
#include <vector>

namespace ostrin {

class UndoReplaying {
 public:
  // Where one step stands while the steps are replayed: about to be tried,
  // finished with (put back, or nothing was left to do), or left to try again.
  enum class StepState { trying, finished, left };
  // Told of each step as its state changes, by its place in the list given,
  // so that whoever keeps the record of what is left can keep it current
  // while the replay goes on. A replayer may tell nothing; its report still
  // says what is left.
  using Progress = std::function<void(std::size_t step, StepState state)>;

  virtual ~UndoReplaying();

  // Puts back what it can of the steps, given in the order their changes were
  // made, and reports the changes put back, the steps left undone (in their
  // order) and one sentence per problem. Blocks until done; never throws.
  virtual UndoReport replay(const std::vector<UndoStep>& steps, const Scope& scope, const Progress& progress) = 0;
  // The same, telling nobody.
  UndoReport replay(const std::vector<UndoStep>& steps, const Scope& scope);
};

}  // namespace ostrin
