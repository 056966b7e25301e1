#pragma once
// A file request carried out by code, without the model's planner: the
// quick test that tells the router whether a request reads whole as a file
// request and which intent it carries, and the run of such a request: read
// into tasks, the files of each found and checked, compiled into steps,
// previewed, approved once, run, read back and answered.

#include "OstrinEngine/Judgement/FilePlan.hpp"
#include "OstrinEngine/Reader/Reader.hpp"
#include "OstrinSpec/Runs/Outcome.hpp"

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

// The run's attempt at a file request; none when it is not one this can
// read, or a refusal was held for the router's next attempt. The request
// text is the same afterwards as before. Throws the run's stops.
std::optional<Outcome> runFilePlan(RunDriver& driver, const Route& route);

// The accepted tasks made into a plan and carried out, or left for a chain
// when the run only plans. Throws Halt and the run's stops.
Outcome planAndRun(RunDriver& driver, const std::vector<ReadTask>& tasks,
                   const std::shared_ptr<FileSelecting>& selector, const Route& route);

// The plan left for a chain when the run only plans, else previewed,
// approved once, run and answered. Throws Halt and the run's stops.
Outcome keepOrRunPlan(RunDriver& driver, FilePlan plan, const Route& route);

// The document work the request asks for, carried out or left for a chain;
// none when it asks for none. A Halt of the work is said and its outcome given.
std::optional<Outcome> runDocumentWork(RunDriver& driver, const Route& route);

// The request without a closing "…and then rename them by their dates";
// none when it has none.
std::optional<std::string> withoutRenameByDates(const std::string& request);

}  // namespace ostrin::engine
