#pragma once
// Every task of a file plan turned by code into the tool steps that carry it
// out, in running order and in batches no larger than a step may carry: where
// moved and copied files go, the folders made for them, the files already
// there or whose names the destination holds, the read steps of document
// tasks, the approach line of the plan and the words replies name a task's
// items by. Compiling changes no file; it only asks whether paths exist.

#include "OstrinEngine/Judgement/FilePlan.hpp"
#include "OstrinEngine/Reader/ReadTask.hpp"
#include "OstrinSpec/Files/SelectedFile.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ostrin::engine {

class RunDriver;

namespace Judgement {

// The task's steps. `destinations` (task index → folder) and `planned` (paths
// the plan's steps create) are carried from task to task by the caller.
// Throws Halt: no destination, a missing tool, or a new folder without a name
// (asked, with the run's follow-up set).
std::vector<Compiled> compileTask(RunDriver& driver, const ReadTask& task, std::int64_t index,
                                  const std::vector<SelectedFile>& files, std::map<std::int64_t, std::string>& destinations,
                                  std::set<std::string>& planned);

// A read_file step for each of the first six files of the task that are not
// folders; none when this copy cannot read files.
std::vector<Compiled> readSteps(const RunDriver& driver, std::int64_t index, const ReadTask& task,
                                const std::map<std::int64_t, std::vector<SelectedFile>>& found);

// "Move screenshots (12); Make a folder Archive".
std::string planApproach(const std::vector<std::pair<std::int64_t, ReadTask>>& tasks,
                         const std::map<std::int64_t, std::vector<SelectedFile>>& found);

// The words replies, notes and questions name the task's items by.
std::string itemsPhrase(const ReadTask& task);

// The one folder all the files lie in; none for no files or several folders.
std::optional<std::string> commonFolder(const std::vector<SelectedFile>& files);

// A name for a new folder from the kind or name of the files it receives.
std::optional<std::string> newFolderName(const ReadTask& task);

// Sets the run's follow-up for the new folder's name and gives its question.
std::string askNewFolderName(RunDriver& driver);

}  // namespace Judgement

}  // namespace ostrin::engine
