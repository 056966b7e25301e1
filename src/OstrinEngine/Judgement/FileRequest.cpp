#include "OstrinEngine/Judgement/FileRequest.hpp"

#include "OstrinEngine/Answers/LookUp.hpp"
#include "OstrinEngine/Documents/DocumentRequests.hpp"
#include "OstrinEngine/Driver/RequestKinds.hpp"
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
#include <filesystem>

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

Reader readerOver(const RunDriver& driver, const std::vector<Item>& items) {
  std::vector<KnownItem> known;
  for (const auto& item : items) known.push_back({item.path, item.isFolder});
  return makeReader(driver.parts.scope, known, driver.namedFiles(), driver.referenceDate(),
                    Calendar{LookUp::currentTimeZone(), driver.parts.locale});
}

// A request routed to finding files that is only a file's name, "budget
// 2024", is read as finding that file: by its full name when one of the
// files is named by exactly those words, else by the words themselves.
std::string textToRead(const RunDriver& driver, const Route& route, const std::vector<Item>& items) {
  if (route.intent != "find_files") return driver.typed;
  std::vector<std::string> names;
  for (const auto& item : items) {
    if (!item.isFolder) names.push_back(std::filesystem::path(item.path).filename().string());
  }
  if (!isFileName(driver.typed, names)) return driver.typed;
  return "find " + exactFileName(driver.typed, names).value_or(driver.typed);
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

Outcome keepOrRunPlan(RunDriver& driver, FilePlan plan, const Route& route) {
  if (driver.planningFiles) {
    driver.plannedFiles = std::make_shared<FilePlan>(std::move(plan));
    return Outcome::answered;
  }
  return runFilePlanSteps(driver, plan, route);
}

Outcome planAndRun(RunDriver& driver, const std::vector<ReadTask>& tasks,
                   const std::shared_ptr<FileSelecting>& selector, const Route& route) {
  auto plan = planTasks(driver, tasks, selector, route);
  if (!plan) return driver.opened.value_or(Outcome::answered);
  if (driver.namesByDate) *plan = renameByDate(driver, std::move(*plan));
  return keepOrRunPlan(driver, std::move(*plan), route);
}

std::optional<Outcome> runDocumentWork(RunDriver& driver, const Route& route) {
  try {
    auto plan = planDocumentWork(driver, driver.parts.files);
    if (!plan) return std::nullopt;
    return keepOrRunPlan(driver, std::move(*plan), route);
  } catch (const Halt& halt) {
    driver.say(halt.text);
    return halt.outcome;
  }
}

std::optional<Outcome> runFilePlan(RunDriver& driver, const Route& route) {
  if (!driver.parts.files) return std::nullopt;
  const TypedPutBack putBack(driver);
  if (auto shortened = withoutRenameByDates(driver.typed)) {
    driver.namesByDate = true;
    driver.typed = std::move(*shortened);
  }
  if (auto outcome = runExpenseRequest(driver, route)) return outcome;
  if (auto outcome = runDocumentWork(driver, route)) return outcome;
  const auto listed = driver.parts.world->listFolder(driver.parts.scope, World::inventoryLimit).items;
  const Reader reader = readerOver(driver, listed);
  const auto read = readRequestClauses(reader, textToRead(driver, route, listed));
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
  return readerOver(driver, driver.parts.world->listFolder(driver.parts.scope, World::inventoryLimit).items);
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
