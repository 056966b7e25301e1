// The second stage of the task executor: found files settled into what the
// plan will do.

#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Judgement/DocumentSteps.hpp"
#include "OstrinEngine/Judgement/OpeningFile.hpp"
#include "OstrinEngine/Judgement/TaskCompiling.hpp"
#include "OstrinEngine/Judgement/TaskExecutor.hpp"
#include "OstrinSpec/Tools/Tool.hpp"

#include <chrono>
#include <filesystem>

namespace ostrin::engine {
namespace {

using SettledAct = ReadTask::Act;

// A file renamed by one task keeps its new name in the move and copy tasks
// after it that name the same files.
void carryRenames(const std::vector<ReadTask>& tasks, std::map<std::int64_t, std::vector<SelectedFile>>& found) {
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    const ReadTask& rename = tasks[i];
    if (rename.act != SettledAct::rename || !rename.newName || !rename.items) continue;
    const auto entry = found.find(static_cast<std::int64_t>(i));
    if (entry == found.end() || entry->second.size() != 1) continue;
    const SelectedFile renamed = entry->second.front();
    std::string name = *rename.newName;
    const std::string extension = std::filesystem::path(renamed.name).extension().string();
    if (!renamed.isFolder && extension.size() > 1 && std::filesystem::path(name).extension().string().size() <= 1)
      name += extension;
    const auto slash = renamed.path.find_last_of('/');
    const std::string newPath = (slash == std::string::npos ? std::string() : renamed.path.substr(0, slash + 1)) + name;
    for (std::size_t q = i + 1; q < tasks.size(); ++q) {
      const ReadTask& later = tasks[q];
      if ((later.act != SettledAct::move && later.act != SettledAct::copy) || !later.items ||
          later.items->selection != rename.items->selection)
        continue;
      const auto laterFound = found.find(static_cast<std::int64_t>(q));
      if (laterFound == found.end()) continue;
      for (auto& file : laterFound->second)
        if (file.path == renamed.path) {
          file.path = newPath;
          file.name = name;
        }
    }
  }
}

JSONValue fileRecord(const SelectedFile& file, std::int64_t task) {
  JSONValue::Object record{{"path", file.path},
                           {"name", file.name},
                           {"bytes", static_cast<double>(file.bytes)},
                           {"kind", file.kind},
                           {"task", static_cast<double>(task)}};
  if (file.changed)
    record["changed"] = std::chrono::duration<double>(file.changed->time_since_epoch()).count();
  return record;
}

bool isDocumentTask(const ReadTask& task) {
  return task.act == SettledAct::summarize || task.act == SettledAct::compare ||
         (task.act == SettledAct::answer && task.question && task.question->is<FilesQuestion::Content>());
}

}  // namespace

std::optional<FilePlan> settleFound(RunDriver& driver, const std::vector<ReadTask>& tasks,
                                    std::map<std::int64_t, std::vector<SelectedFile>> found,
                                    std::vector<std::string> notes, const StepGuards& guards) {
  carryRenames(tasks, found);
  std::vector<SelectedFile> all;
  for (const auto& [index, files] : found) all.insert(all.end(), files.begin(), files.end());

  const bool allSetAside =
      std::all_of(tasks.begin(), tasks.end(), [](const ReadTask& task) { return task.act == SettledAct::setAside; });
  if (all.empty() && allSetAside && !notes.empty())
    throw Halt(Outcome::unable, notes.front() + (notes.front().ends_with('.') ? " Nothing was changed." : ""));

  std::vector<std::string> sample;
  for (std::size_t i = 0; i < all.size() && i < 6; ++i) sample.push_back(all[i].name);
  driver.emit(Lane::discovery, {EngineEvent::Kind::Discovered{static_cast<std::int64_t>(all.size()), sample}});

  if (tasks.size() == 1 && openRequestTarget(driver.typed) &&
      (tasks[0].act == SettledAct::summarize || tasks[0].act == SettledAct::answer || tasks[0].act == SettledAct::find))
    if (const auto first = found.find(0); first != found.end() && !first->second.empty())
      if (const auto tool = driver.parts.tool("open_file_with_app"); tool && !driver.planningFiles) {
        driver.opened = openFile(driver, first->second, tool, guards);
        return std::nullopt;
      }

  for (const auto& [index, files] : found) {
    Records records{"files", {}};
    for (const auto& file : files) records.items.push_back(fileRecord(file, index));
    driver.earlier.push_back(
        EarlierResult{std::nullopt, std::string(EarlierResult::kernelProducer), Provenance::personal, {records}});
  }

  driver.enterPhase(Phase::check, Lane::checker);
  std::vector<Compiled> compiled;
  std::map<std::int64_t, std::string> destinations;
  std::set<std::string> planned;
  const std::vector<SelectedFile> none;
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    const auto index = static_cast<std::int64_t>(i);
    const auto entry = found.find(index);
    for (auto& step : Judgement::compileTask(driver, tasks[i], index, entry == found.end() ? none : entry->second,
                                             destinations, planned))
      compiled.push_back(std::move(step));
  }

  std::vector<std::pair<std::int64_t, ReadTask>> readingTasks;
  std::vector<Compiled> readSteps;
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    if (!isDocumentTask(tasks[i])) continue;
    const auto index = static_cast<std::int64_t>(i);
    readingTasks.emplace_back(index, tasks[i]);
    for (auto& step : Judgement::readSteps(driver, index, tasks[i], found)) readSteps.push_back(std::move(step));
  }

  driver.enterPhase(Phase::plan, Lane::planner);
  if (!driver.planningFiles) {
    std::vector<std::pair<std::int64_t, ReadTask>> numbered;
    for (std::size_t i = 0; i < tasks.size(); ++i) numbered.emplace_back(static_cast<std::int64_t>(i), tasks[i]);
    std::vector<PlanStep> steps;
    for (const auto* list : {&readSteps, &compiled})
      for (const auto& step : *list) {
        const ToolSpec spec = step.tool->spec();
        steps.push_back(PlanStep{static_cast<std::int64_t>(steps.size()), spec.name, spec.domain, spec.title, spec.tier});
      }
    driver.emit(Lane::planner, {EngineEvent::Kind::PlanProposed{Judgement::planApproach(numbered, found), steps}});
  }

  driver.enterPhase(Phase::act, Lane::binder);
  Reading reading{tasks};
  return writeDocuments(driver, DocumentStage{std::move(reading), std::move(found), std::move(notes),
                                              std::move(readingTasks), std::move(readSteps), std::move(compiled),
                                              std::move(planned)},
                         guards);
}

}  // namespace ostrin::engine
