#include "OstrinSpec/Tools/UndoReplaying.hpp"

namespace ostrin {

UndoReplaying::~UndoReplaying() = default;

UndoReport UndoReplaying::replay(const std::vector<UndoStep>& steps, const Scope& scope) {
  return replay(steps, scope, Progress());
}

}  // namespace ostrin
