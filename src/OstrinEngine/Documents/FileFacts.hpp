#pragma once
// Replies about files as such, made by code from what a task's search found:
// which files fit a find task, and the answer to a question about the files
// (how many and which, the largest, smallest, newest or oldest, a list).

#include "OstrinEngine/Reader/ReadTask.hpp"
#include "OstrinSpec/Files/SelectedFile.hpp"

#include <optional>
#include <string>
#include <vector>

namespace ostrin::engine {

class RunDriver;

// The reply for a find task: each of the first five files with its folder,
// the words it mentions and its excerpt.
std::string findReport(const RunDriver& driver, const std::vector<SelectedFile>& found, const ReadTask& task);

// One line answering the task's question over the found files; none when the
// question asks about one file and there is none, asks what the files say,
// or is missing.
std::optional<std::string> answerReport(const RunDriver& driver, const std::vector<SelectedFile>& found,
                                        const ReadTask& task);

}  // namespace ostrin::engine
