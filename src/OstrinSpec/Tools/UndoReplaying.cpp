#include "OstrinSpec/Tools/UndoReplaying.hpp"

namespace ostrin {

UndoReplaying::~UndoReplaying() = default;

}  // namespace ostrin
