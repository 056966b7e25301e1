#pragma once
// The undo of the system domain for load balancing: puts each process a
// balance step moved back at its usual priority and says which tasks are
// back and which apps stay closed. A process that has ended since needs
// nothing; one that could not be moved back is left for another try.

#include "OstrinSpec/Health/ProcessControl.hpp"
#include "OstrinSpec/Tools/UndoReplaying.hpp"

#include <memory>

namespace ostrin::tools {

class SystemUndo final : public UndoReplaying {
 public:
  explicit SystemUndo(std::shared_ptr<ProcessControl> control);
  ~SystemUndo() override;

  using UndoReplaying::replay;
  UndoReport replay(const std::vector<UndoStep>& steps, const Scope& scope, const Progress& progress) override;

 private:
  std::shared_ptr<ProcessControl> control_;
};

}  // namespace ostrin::tools
