#pragma once
// Running one step of an approved plan. The step is planned again just
// before it runs and refused when it would no longer do what the approval
// showed, or when an item it acts on is no longer the item that was judged;
// what the tool then reports is held against the plan and the places no
// step may touch (put back when it did more), read back from the disk, and
// recorded for the run: its changes, its undo steps, its results for later
// steps and its line of the final message.

#include "OstrinEngine/Judgement/FilePlan.hpp"
#include "OstrinSpec/Tools/ToolResult.hpp"
#include "Platform/Files/ItemIdentity.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ostrin::engine {

class RunDriver;

// The items changes act on (what is moved, copied, renamed, trashed or
// rewritten), by expanded path, as they are on disk now.
using JudgedItems = std::map<std::string, platform::ItemIdentity>;
JudgedItems judgedItems(const RunDriver& driver, const std::vector<Change>& changes);

// `shown` is what the approval showed for the step; `judged` what its items
// were when it was shown. Throws Halt when the step did not do what was
// approved, Stop limit past the run's steps, Stop failed for a missing
// permission, and the run's stops.
ToolResult runApprovedStep(RunDriver& driver, const Compiled& step, std::int64_t index,
                           const std::optional<std::vector<Change>>& shown, const JudgedItems& judged = {});

}  // namespace ostrin::engine
