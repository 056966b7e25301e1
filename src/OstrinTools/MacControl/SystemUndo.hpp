#pragma once
// The undo of the system domain: puts each change of the Mac control tools
// and of load balancing back, a setting to the value it had, the keep-awake
// hold to what it was, background tasks to their usual priority, and counts
// a change as put back only once the system reads that way. Also the form in
// which an undo step keeps the hold before a change.

#include "OstrinSpec/Health/AwakeState.hpp"
#include "OstrinSpec/Health/ProcessControl.hpp"
#include "OstrinSpec/Tools/UndoReplaying.hpp"
#include "OstrinTools/MacControl/MacControl.hpp"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace ostrin::tools {

// The hold before a change as an undo step keeps it: null for no hold, else
// "since", "display", "until" when it had an end, and "download" with the
// path of the download it waited for.
JSONValue awakeUndoValue(const std::optional<AwakeState>& hold, const std::optional<std::string>& downloadPath);

// A hold read back from an undo step, with the path of its download.
struct HoldBefore {
  AwakeState hold;
  std::optional<std::string> downloadPath;

  bool operator==(const HoldBefore&) const = default;
};

// None for anything that is not an object with a numeric "since".
std::optional<HoldBefore> awakeFromUndoValue(const JSONValue& value);

class SystemUndo final : public UndoReplaying {
 public:
  // processes: none where this copy cannot move background tasks. pause: the
  // wait between two readings of a setting being put back.
  SystemUndo(std::shared_ptr<MacControl> control, std::shared_ptr<ProcessControl> processes,
             std::chrono::milliseconds pause = std::chrono::milliseconds(150));
  ~SystemUndo() override;

  using UndoReplaying::replay;
  // From the last step to the first, one at a time.
  UndoReport replay(const std::vector<UndoStep>& steps, const Scope& scope, const Progress& progress) override;

 private:
  std::shared_ptr<MacControl> control_;
  std::shared_ptr<ProcessControl> processes_;
  std::chrono::milliseconds pause_;
};

}  // namespace ostrin::tools
