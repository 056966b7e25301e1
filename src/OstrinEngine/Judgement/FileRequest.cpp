#include "OstrinEngine/Judgement/FileRequest.hpp"

#include "OstrinEngine/Answers/LookUp.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Driver/World.hpp"
#include "OstrinEngine/Reader/ReaderSetUp.hpp"

namespace ostrin::engine {
namespace {

using IntentAct = ReadTask::Act;

// The words say which files: a place, a kind, a name, what the person
// listed, or copies of a file. A date or words to look for alone do not.
bool namesFiles(const ReadTask& task) {
  if (!task.items || !task.items->unknown.empty()) return false;
  const FileSelection& selection = task.items->selection;
  return !selection.places.empty() || !selection.kinds.empty() || !selection.extensions.empty() ||
         !selection.names.empty() || !selection.exactNames.empty() || !selection.among.empty() ||
         selection.copiesOf.has_value();
}

std::string intentOf(IntentAct act) {
  switch (act) {
    case IntentAct::move:
    case IntentAct::copy:
    case IntentAct::setAside:
    case IntentAct::rename:
    case IntentAct::makeFolder:
      return "organize_files";
    case IntentAct::write:
      return "create_or_edit_document";
    case IntentAct::summarize:
    case IntentAct::compare:
    case IntentAct::answer:
      return "read_or_summarize_file";
    case IntentAct::find:
      return "find_files";
  }
  return "organize_files";
}

}  // namespace

Reader fileRequestReader(const RunDriver& driver) {
  const Scope& scope = driver.parts.scope;
  std::vector<KnownItem> known;
  for (const auto& item : driver.parts.world->listFolder(scope, World::inventoryLimit).items) {
    known.push_back({item.path, item.isFolder});
  }
  return makeReader(scope, known, driver.namedFiles(), driver.referenceDate(),
                    Calendar{LookUp::currentTimeZone(), driver.parts.locale});
}

std::optional<std::string> planFromReading(const RunDriver& driver) {
  if (!driver.parts.files) return std::nullopt;
  const Reader reader = fileRequestReader(driver);
  const auto read = readRequestClauses(reader, driver.typed);
  if (!read) return std::nullopt;
  if (!Reader::unknownActIndices(read->clauses).empty()) return std::nullopt;
  Reader::Decisions decisions;
  std::optional<std::string> asked;
  std::optional<Reader::Open> open;
  const auto tasks = reader.readItems(read->clauses, read->quoted, decisions, asked, open);
  if (!tasks || tasks->empty()) return std::nullopt;
  for (const auto& task : *tasks) {
    if (!namesFiles(task)) return std::nullopt;
  }
  return intentOf(tasks->back().act);
}

}  // namespace ostrin::engine
