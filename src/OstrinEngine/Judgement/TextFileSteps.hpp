#pragma once
// The text file a write task ends in: a note with the person's words or a
// listing of the files the task found, placed under a name that takes no
// existing item and no path another step of the same plan creates.

#include "OstrinEngine/Judgement/FilePlan.hpp"
#include "OstrinEngine/Reader/ReadTask.hpp"
#include "OstrinSpec/Files/SelectedFile.hpp"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ostrin::engine {

class RunDriver;

namespace Judgement {

// One write_text_file step; the path is claimed in `planned`. A name without
// an extension gets ".txt". Throws Halt when this copy cannot write files.
std::vector<Compiled> writeStep(RunDriver& driver, const std::optional<std::string>& name,
                                const std::optional<std::string>& folder, const std::string& text,
                                const std::string& fallback, std::int64_t index, std::set<std::string>& planned);

// "Files in <folder word>, <today>", one line a file sorted by name as the
// file manager sorts them, and the total.
std::string fileListing(const RunDriver& driver, const std::vector<SelectedFile>& files, const ReadTask& task);

// The last component of the first place the task's items name, else "your folders".
std::string folderWord(const ReadTask& task);

}  // namespace Judgement

}  // namespace ostrin::engine
