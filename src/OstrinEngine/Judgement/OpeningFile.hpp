#pragma once
// A request to open a file ("open the invoice from March") is read like a
// find request; instead of a list it opens the one file meant in its usual
// app, as a plan of one step approved like any other, the newest of identical
// copies, or asks which one.

#include "OstrinEngine/Judgement/StepGuards.hpp"
#include "OstrinSpec/Runs/FollowUp.hpp"
#include "OstrinSpec/Runs/Outcome.hpp"
#include "OstrinSpec/Files/SelectedFile.hpp"

#include <memory>
#include <string_view>
#include <vector>

namespace ostrin {
class Tool;
}

namespace ostrin::engine {

class RunDriver;

// The first line of the text asks to open something ("open my notes",
// "can you pull up the report").
bool openRequestTarget(std::string_view text);

// Opens the one file meant among the found files, or asks which one, and says
// what happened. A Halt on the way is said and its outcome given; a declined
// approval or a stop of the run passes on.
Outcome openFile(RunDriver& driver, const std::vector<SelectedFile>& files, const std::shared_ptr<Tool>& tool,
                 const StepGuards& guards);

// "<name> in <folder>", picked by the folder's or the file's name, turning
// the request into "open <short path>".
FollowUp::Option openOption(const RunDriver& driver, const SelectedFile& file);

}  // namespace ostrin::engine
