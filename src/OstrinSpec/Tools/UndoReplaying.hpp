#pragma once
// A domain's replay of undo steps: each domain (files, calendar, mail,
// settings…) puts back its own changes and says plainly what it could not.

#include "OstrinSpec/Tools/Scope.hpp"
#include "OstrinSpec/Tools/UndoReport.hpp"
#include "OstrinSpec/Tools/UndoStep.hpp"

#include <vector>

namespace ostrin {

class UndoReplaying {
 public:
  virtual ~UndoReplaying();

  // Puts back what it can of the steps, given in the order their changes were
  // made, and reports the changes put back, the steps left undone (in their
  // order) and one sentence per problem. Blocks until done; never throws.
  virtual UndoReport replay(const std::vector<UndoStep>& steps, const Scope& scope) = 0;
};

}  // namespace ostrin
