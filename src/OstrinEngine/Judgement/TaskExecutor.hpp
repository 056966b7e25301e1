#pragma once
// The task executor of a file request: the words of every task become real
// files (searched in reading order, searched again where the words allow,
// checked against what the person said and, where one file is to be kept,
// checked for it), the found files are settled into tool steps and proposed,
// and the documents are read and planned. The preview, the one approval and
// the running of the steps come after it.

#include "OstrinEngine/Judgement/FilePlan.hpp"
#include "OstrinEngine/Judgement/StepGuards.hpp"
#include "OstrinEngine/Reader/ReadTask.hpp"
#include "OstrinSpec/Files/FileSelection.hpp"
#include "OstrinSpec/Files/SelectedFile.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ostrin {
class FileSelecting;
}

namespace ostrin::engine {

class RunDriver;
struct Route;

// The plan of the accepted tasks; none when the request was answered by
// opening a file (its outcome is then the run's `opened`). The read steps of
// documents and an open request's one step go through the guards. Throws
// Halt, the run's stops and what the tools or the document work throw.
std::optional<FilePlan> planTasks(RunDriver& driver, const std::vector<ReadTask>& tasks,
                                  const std::shared_ptr<FileSelecting>& selector, const StepGuards& guards);

// The same, the steps going through the run's own preview, approval and
// approved-step runner; an open request's approval is asked under the route.
std::optional<FilePlan> planTasks(RunDriver& driver, const std::vector<ReadTask>& tasks,
                                  const std::shared_ptr<FileSelecting>& selector, const Route& route);

// One search within the run's scope, waited for within the run's time. A
// selector's failure becomes a Halt with its sentence (failed for a
// permission failure, unable otherwise).
FilesSelected searchFiles(RunDriver& driver, const std::shared_ptr<FileSelecting>& selector, const FileSelection& selection,
                          bool singular);

// Refuses the task (Halt) when the one to keep cannot be found, is among the
// files it would change, or lies outside the folders the request named.
void keepOne(RunDriver& driver, const FileSelection& kept, const std::vector<std::string>& keptWithin,
             const ReadTask& task, const std::vector<SelectedFile>& found, const std::shared_ptr<FileSelecting>& selector);

// The second stage: renamed files passed on, the discovery reported, an open
// request answered by opening, the files recorded for later steps, the tasks
// compiled and proposed; then the document stage gives the plan.
std::optional<FilePlan> settleFound(RunDriver& driver, const std::vector<ReadTask>& tasks,
                                    std::map<std::int64_t, std::vector<SelectedFile>> found,
                                    std::vector<std::string> notes, const StepGuards& guards);

}  // namespace ostrin::engine
