#pragma once
// The end of a file plan: the check that every item a move, copy or delete
// selected was really acted on, told as verification events, and the reply:
// one line per task saying what was done, the plan's answers, a line when
// something is not as it should be, the plan's notes and the lines set apart
// during the run. Also the words for lists of items.

#include "OstrinEngine/Judgement/FilePlan.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ostrin::engine {

class RunDriver;

// The changes each task's steps made, by task index.
using ChangesByTask = std::map<std::int64_t, std::vector<Change>>;

// The reply lines, and true when something is not as it should be. Moves the
// run to the verify and then the compose phase. `made` tells which task made
// which change, so that a task's line names its own document, not the run's
// last one; without it a task's document is the last the run made.
std::pair<std::vector<std::string>, bool> checkSelectionActedOn(RunDriver& driver, const FilePlan& plan,
                                                                const ChangesByTask& made = {});

// The line for one task; none when it has nothing to say.
std::optional<std::string> taskReport(const RunDriver& driver, const ReadTask& task,
                                      const std::vector<SelectedFile>& found, bool written,
                                      const std::vector<SummaryPoint>& summarized,
                                      const std::optional<std::vector<Change>>& ownChanges = std::nullopt);

// The items' names in words, each repeated name with its folder.
std::string itemNames(const RunDriver& driver, const std::vector<std::string>& paths);

// "a", "a and b", "a, b and c", and past three "a, b and 2 more".
std::string andList(const std::vector<std::string>& texts);

}  // namespace ostrin::engine
