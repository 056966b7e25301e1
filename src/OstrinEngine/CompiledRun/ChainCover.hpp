#pragma once
// What the one approval of a chained request showed for one of its compiled
// steps, so that the step runs without asking again when its turn comes: the
// changes shown, and whether they were the tool's own preview (held against
// the step's fresh preview) or only a placeholder for something an earlier
// step of the chain makes (not compared).

#include "OstrinSpec/Tools/Change.hpp"

#include <vector>

namespace ostrin::engine {

struct ChainCover {
  std::vector<Change> shown;
  bool exact = false;

  bool operator==(const ChainCover&) const = default;
};

}  // namespace ostrin::engine
