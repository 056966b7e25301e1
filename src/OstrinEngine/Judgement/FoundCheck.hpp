#pragma once
// The files a task's search found, held against what the person said before
// anything is planned: nothing found, a count that differs, one file meant
// and several found, files in several folders when the request does not say
// which, a rename of several. The check gives the files the task goes on
// with, narrowed or put in the order named, or stops the request with a Halt
// whose sentence is the reply (a question for which folder).

#include "OstrinEngine/Reader/ReadTask.hpp"
#include "OstrinSpec/Files/FileSelection.hpp"
#include "OstrinSpec/Files/SelectedFile.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ostrin::engine {

class RunDriver;

// The files the task goes on with. Throws Halt; a which-folder question also
// sets the run's follow-up.
std::vector<SelectedFile> checkFound(RunDriver& driver, const ReadTask& task, std::vector<SelectedFile> files,
                                     std::int64_t matched, bool isComplete, std::int64_t unread);

// The files as a message lists them: five short paths, then "and N more".
std::string foundList(const RunDriver& driver, const std::vector<SelectedFile>& files);

namespace Judgement {

// A folder group of the which-folder question: its key and its files.
using FolderGroup = std::pair<std::string, std::vector<SelectedFile>>;

// The latest changed; a missing date is the distant past, ties go to the earlier.
std::optional<SelectedFile> newestFile(const std::vector<SelectedFile>& files);
// One content fingerprint for them all (a file without one matches no other).
bool sameContents(const std::vector<SelectedFile>& files);
// Orders files by where their names stand among the exact names; others last.
bool inListedOrder(const SelectedFile& a, const SelectedFile& b, const std::vector<std::string>& exactNames);
// More files first, then by key.
void sortGroups(std::vector<FolderGroup>& groups);
// "on the Desktop", "in Work".
std::string placeWords(const std::string& key);
// What "found no …" names; none for a pronoun or nothing.
std::optional<std::string> noneNoun(const ItemWords& items);
// "PDF or screenshot"; none when the selection names no kind or extension.
std::optional<std::string> kindsNoun(const FileSelection& selection);

}  // namespace Judgement

}  // namespace ostrin::engine
