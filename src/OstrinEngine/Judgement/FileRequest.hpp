#pragma once
// A file request carried out by code, without the model's planner: the
// quick test that tells the router whether a request reads whole as a file
// request and which intent it carries, and the run of such a request: read
// into tasks, the files of each found and checked, compiled into steps,
// previewed, approved once, run, read back and answered.

#include "OstrinEngine/Reader/Reader.hpp"

#include <optional>
#include <string>

namespace ostrin::engine {

class RunDriver;

// The intent label of the file plan the request calls for
// ("organize_files", "find_files", "read_or_summarize_file",
// "create_or_edit_document"); none when the request does not read whole as a
// file request or the run has no file selector. Asks nobody, emits nothing,
// changes nothing.
std::optional<std::string> planFromReading(const RunDriver& driver);

// The run's reader of file requests: the scope's places and items as they
// are now, the paths the conversation listed, the moment the request is read
// against.
Reader fileRequestReader(const RunDriver& driver);

}  // namespace ostrin::engine
