#pragma once
// "…and then rename them by their dates": after the moves and copies of a
// plan, one rename per file that gives it, in its new folder, a name made of
// its modification date and time ("2024-05-01 10.22.03.jpg"), never a name
// the folder holds or the plan already gave. The person approves the moves
// and the renames together, and undo puts every name back.

#include "OstrinEngine/Judgement/FilePlan.hpp"
#include "OstrinSpec/Language/Locale.hpp"

#include <memory>

namespace ostrin::engine {

class RunDriver;

// The plan with its rename steps added at the end and one reply line, in
// the current time zone; unchanged without a rename tool. Never throws.
FilePlan renameByDate(const RunDriver& driver, FilePlan plan);
// The same in the given time zone.
FilePlan renameByDate(const std::shared_ptr<Tool>& renameTool, FilePlan plan, const TimeZone& zone);

}  // namespace ostrin::engine
