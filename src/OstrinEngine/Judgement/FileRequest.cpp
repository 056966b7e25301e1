#include "OstrinEngine/Judgement/FileRequest.hpp"

#include "OstrinEngine/Answers/LookUp.hpp"
#include "OstrinEngine/Driver/Route.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Driver/World.hpp"
#include "OstrinEngine/Judgement/ItemsReading.hpp"
#include "OstrinEngine/Judgement/PlanRun.hpp"
#include "OstrinEngine/Judgement/RenameByDate.hpp"
#include "OstrinEngine/Judgement/TaskCompiling.hpp"
#include "OstrinEngine/Judgement/TaskExecutor.hpp"
#include "OstrinEngine/Reader/ReaderSetUp.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"
#include "OstrinSpec/Runs/Chip.hpp"

#include <algorithm>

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

const char* chipLabel(IntentAct act) {
  switch (act) {
    case IntentAct::move:
      return "Move";
    case IntentAct::copy:
      return "Copy";
    case IntentAct::setAside:
      return "Delete";
    case IntentAct::rename:
      return "Rename";
    case IntentAct::makeFolder:
      return "Make a folder";
    case IntentAct::write:
      return "Write a note";
    case IntentAct::summarize:
      return "Summarize";
    case IntentAct::compare:
      return "Compare";
    case IntentAct::find:
      return "Find";
    case IntentAct::answer:
      return "Answer";
  }
  return "Find";
}

// A numeral begins the text: a count the person gave that did not hold.
bool beginsWithNumeral(const std::string& text) {
  static const TextPattern numeral("^\\p{N}");
  return numeral.find(text).has_value();
}

// The request's words are put back on every way out, and the date renaming
// is never left set for the router's next attempt.
class TypedPutBack {
 public:
  explicit TypedPutBack(RunDriver& driver) : driver_(driver), saved_(driver.typed) {}
  ~TypedPutBack() {
    driver_.typed = saved_;
    driver_.namesByDate = false;
  }
  TypedPutBack(const TypedPutBack&) = delete;
  TypedPutBack& operator=(const TypedPutBack&) = delete;

 private:
  RunDriver& driver_;
  std::string saved_;
};

}  // namespace

std::optional<std::string> withoutRenameByDates(const std::string& request) {
  static const TextPattern byDates(
      "(?:,?\\s+and\\s+(?:then\\s+)?|,\\s*(?:then\\s+)?|\\s+then\\s+)(?:rename(?:d)?|name)\\s+"
      "(?:them|each(?:\\s+one)?|the\\s+files|those|all\\s+of\\s+them)?\\s*(?:by|with|to|after)\\s+"
      "(?:the\\s+|its\\s+|their\\s+)?dates?(?:\\s+(?:taken|they\\s+were\\s+taken|it\\s+was\\s+taken))?"
      "\\s*[.!?]?$",
      TextPattern::Case::insensitive);
  if (!byDates.find(request)) return std::nullopt;
  return byDates.replacingAll(request, "");
}

Outcome planAndRun(RunDriver& driver, const std::vector<ReadTask>& tasks,
                   const std::shared_ptr<FileSelecting>& selector, const Route& route) {
  auto plan = planTasks(driver, tasks, selector, route);
  if (!plan) return driver.opened.value_or(Outcome::answered);
  if (driver.namesByDate) *plan = renameByDate(driver, std::move(*plan));
  if (driver.planningFiles) {
    driver.plannedFiles = std::make_shared<FilePlan>(std::move(*plan));
    return Outcome::answered;
  }
  return runFilePlanSteps(driver, *plan, route);
}

std::optional<Outcome> runFilePlan(RunDriver& driver, const Route& route) {
  if (!driver.parts.files) return std::nullopt;
  const TypedPutBack putBack(driver);
  if (auto shortened = withoutRenameByDates(driver.typed)) {
    driver.namesByDate = true;
    driver.typed = std::move(*shortened);
  }
  const Reader reader = fileRequestReader(driver);
  const auto read = readRequestClauses(reader, driver.typed);
  if (!read) return std::nullopt;
  driver.enterPhase(Phase::plan, Lane::planner);
  const ItemsRead items = readTaskItems(driver, reader, *read);
  if (!items.tasks) return items.outcome;
  const std::vector<ReadTask>& tasks = *items.tasks;
  std::vector<Chip> chips;
  for (const auto& task : tasks) {
    driver.emit(Lane::planner, {EngineEvent::Kind::Decided{{"file_act", std::string(toString(task.act)), 1.0,
                                                            task.actSource, Verdict::act, 0}}});
  }
  for (const auto& task : tasks) chips.push_back(Chip{chipLabel(task.act), Judgement::itemsPhrase(task)});
  driver.emit(Lane::router, {EngineEvent::Kind::Understood{chips}});
  try {
    return planAndRun(driver, tasks, driver.parts.files, route);
  } catch (const Halt& halt) {
    const bool holds = halt.outcome == Outcome::unable && driver.changes.empty() && driver.holdsRefusal &&
                       (beginsWithNumeral(halt.text) || halt.text.find("could not tell") != std::string::npos);
    if (holds) {
      const bool setsAside =
          std::any_of(tasks.begin(), tasks.end(), [](const ReadTask& task) { return task.act == IntentAct::setAside; });
      return holdOrSay(driver, halt.text, setsAside);
    }
    driver.say(halt.text);
    return halt.outcome;
  }
}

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
