#pragma once
// Where a file plan's documents go and how they are named, the step that
// writes one, and the document stage that ends the task executor: the read
// steps of the reading tasks run (they only read), the document work sums up,
// compares or answers, and a document is planned for every task that names a
// place or name for its result. Documents themselves are written only after
// the plan's one approval.

#include "OstrinEngine/Judgement/FilePlan.hpp"
#include "OstrinEngine/Judgement/StepGuards.hpp"
#include "OstrinEngine/Reader/ReadTask.hpp"
#include "OstrinSpec/Documents/DocumentOutline.hpp"
#include "OstrinSpec/Files/FileSelection.hpp"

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

// The first root named "Desktop", else the first root, else the home folder.
std::string defaultFolder(const RunDriver& driver);

// The folder joined with the name, or with "<stem> 2.<ext>", "<stem> 3.<ext>"…
// until the path neither exists on disk nor is among the taken paths.
std::string freeName(const std::string& folder, const std::string& name, const std::set<std::string>& taken);

// "Summary of <the items' phrase>.<extension>", the phrase made safe as one
// name and cut to 60 characters.
std::string summaryName(const ReadTask& task, const std::string& extension);

// A lone name ending in a word that only says what kind of thing is meant
// ("marketing plans") narrowed to its first word; none otherwise.
std::optional<FileSelection> adjustNameWord(const FileSelection& selection);

// One write_document step for the outline, its path claimed in `planned`.
// The outline is recorded among the run's earlier results keyed by the
// document's path, so that every document of a plan gets its own outline.
// Throws Halt when this copy has no document tool.
std::vector<Compiled> writeDocumentCall(RunDriver& driver, const std::optional<std::string>& name,
                                        const std::optional<std::string>& folder, const DocumentOutline& outline,
                                        const std::string& fallbackName, std::int64_t task,
                                        std::set<std::string>& planned);

}  // namespace Judgement

// What the settling stage hands the document stage.
struct DocumentStage {
  Reading reading;
  std::map<std::int64_t, std::vector<SelectedFile>> found;
  std::vector<std::string> notes;
  // The tasks whose files are read, with their indexes, in index order.
  std::vector<std::pair<std::int64_t, ReadTask>> readingTasks;
  std::vector<Compiled> readSteps;
  std::vector<Compiled> compiled;
  std::set<std::string> planned;
};

// Runs the read steps through the guards, does the document work of every
// reading task and gives the finished plan. Throws what a step, the document
// work or a missing document tool throws.
FilePlan writeDocuments(RunDriver& driver, DocumentStage stage, const StepGuards& guards);

}  // namespace ostrin::engine
