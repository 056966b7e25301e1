#pragma once
// A tool that answers itself for the places its changes may lie in (cache
// folders under its own rules, the holding folder): the engine's path
// judgement asks it for each of its changes and refuses those it disowns.

#include "OstrinSpec/Tools/Change.hpp"
#include "OstrinSpec/Tools/Scope.hpp"

namespace ostrin {

class OwnReach {
 public:
  virtual ~OwnReach();

  // Whether the change lies where this tool may act. Pure.
  virtual bool reaches(const Change& change, const Scope& scope) const = 0;
};

}  // namespace ostrin
