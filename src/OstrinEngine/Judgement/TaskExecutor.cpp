#include "OstrinEngine/Judgement/TaskExecutor.hpp"

#include "OstrinEngine/Driver/AwaitedWork.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Driver/World.hpp"
#include "OstrinEngine/Judgement/Approval.hpp"
#include "OstrinEngine/Judgement/ApprovedStep.hpp"
#include "OstrinEngine/Judgement/DocumentSteps.hpp"
#include "OstrinEngine/Judgement/FoundCheck.hpp"
#include "OstrinEngine/Judgement/StepPreview.hpp"
#include "OstrinEngine/Judgement/TaskCompiling.hpp"
#include "OstrinSpec/Concurrency/Cancellation.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Files/FileSelecting.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"

#include <algorithm>
#include <set>
#include <string_view>

namespace ostrin::engine {
namespace {

using SearchedAct = ReadTask::Act;

std::set<std::string> pathsOf(const std::vector<SelectedFile>& files) {
  std::set<std::string> paths;
  for (const auto& file : files) paths.insert(file.path);
  return paths;
}

std::string withoutAll(std::string text, const std::string& part) {
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
  return text;
}

// "none of the PDFs" however the person began the phrase: "all the PDFs",
// "all of my PDFs" and "the PDFs" each name the PDFs.
std::string noneOfItems(const ReadTask& task) {
  std::string phrase = Judgement::itemsPhrase(task);
  const auto dropLead = [&phrase](std::string_view lead) {
    const bool leads = phrase.size() > lead.size() && lowercased(phrase.substr(0, lead.size())) == lead;
    if (leads) phrase.erase(0, lead.size());
    return leads;
  };
  if (!dropLead("all of ")) dropLead("all ");
  if (dropLead("your ")) return "none of your " + phrase;
  dropLead("the ");
  return "none of the " + phrase;
}

std::string executorParent(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string executorLastComponent(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The files of one task, checked; stored under its index.
void searchTask(RunDriver& driver, const std::vector<ReadTask>& tasks, std::size_t index,
                const std::shared_ptr<FileSelecting>& selector, std::map<std::int64_t, std::vector<SelectedFile>>& found,
                std::vector<std::string>& notes) {
  const ReadTask& task = tasks[index];
  const ItemWords& items = *task.items;
  driver.checkpoint();
  FileSelection selection = items.selection;
  if (task.act == SearchedAct::compare)
    if (const auto* newest = selection.pick.as<FileSelection::Pick::Newest>(); newest && newest->count == 1)
      selection.pick = {FileSelection::Pick::Newest{2}};

  FilesSelected result = searchFiles(driver, selector, selection, items.singular);
  if (result.files.empty() && !ReadTask::changesFiles(task.act))
    if (const auto adjusted = Judgement::adjustNameWord(selection)) {
      FilesSelected second = searchFiles(driver, selector, *adjusted, items.singular);
      if (!second.files.empty()) result = std::move(second);
    }

  if (!items.askedLeave.isEmpty()) {
    FileSelection probe = items.selection;
    probe.leave = items.selection.leave.subtracting(items.askedLeave);
    const FilesSelected probed = searchFiles(driver, selector, probe, items.singular);
    if (pathsOf(probed.files) == pathsOf(result.files))
      throw Halt(Outcome::unable, "Ostrin could not tell what \u201C" + items.askedText + "\u201D means: it leaves " +
                                      noneOfItems(task) + " out. Nothing was changed.");
  }

  if (!result.isComplete &&
      (result.files.empty() ||
       (task.act == SearchedAct::find && items.selection.exactNames.empty() && result.files.size() >= 20)))
    notes.push_back("The search for " + Judgement::itemsPhrase(task) +
                    " stopped at its limit, so there may be more than it found.");

  const auto setAsides =
      std::count_if(tasks.begin(), tasks.end(), [](const ReadTask& t) { return t.act == SearchedAct::setAside; });
  const auto key = static_cast<std::int64_t>(index);
  if (result.files.empty() && task.act == SearchedAct::setAside && setAsides >= 2) {
    try {
      found[key] = checkFound(driver, task, result.files, result.matched, result.isComplete, result.unread);
    } catch (const Halt& halt) {
      notes.push_back(withoutAll(withoutAll(halt.text, ", so nothing was changed"), " Nothing was changed."));
      found[key] = {};
    }
  } else {
    found[key] = checkFound(driver, task, result.files, result.matched, result.isComplete, result.unread);
  }

  if (ReadTask::changesFiles(task.act) && items.kept)
    keepOne(driver, *items.kept, items.keptWithin, task, found[key], selector);
  for (const auto& file : found[key]) driver.seenFiles.push_back(file.path);
}

}  // namespace

FilesSelected searchFiles(RunDriver& driver, const std::shared_ptr<FileSelecting>& selector,
                          const FileSelection& selection, bool singular) {
  const Scope scope = driver.parts.scope;
  try {
    return awaitedWork<FilesSelected>(driver, [selector, selection, scope, singular](std::stop_token stop) {
      return selector->select(selection, scope, singular, stop);
    });
  } catch (const ToolFailure& failure) {
    throw Halt(failure.kind == ToolFailure::Kind::permission ? Outcome::failed : Outcome::unable, failure.message);
  }
}

void keepOne(RunDriver& driver, const FileSelection& kept, const std::vector<std::string>& keptWithin,
             const ReadTask& task, const std::vector<SelectedFile>& found, const std::shared_ptr<FileSelecting>& selector) {
  const World& world = *driver.parts.world;
  const auto candidates = searchFiles(driver, selector, kept, false).files;
  if (candidates.empty())
    throw Halt(Outcome::unable, "Ostrin couldn't find the one to keep, so nothing was changed. Say which file to keep.");
  std::set<std::string> keepPaths;
  for (const auto& candidate : candidates) keepPaths.insert(world.canonicalPath(candidate.path));
  for (const auto& file : found)
    if (keepPaths.contains(world.canonicalPath(file.path)))
      throw Halt(Outcome::unable, std::string("Ostrin read the one to keep among the files to ") +
                                      (task.act == SearchedAct::setAside ? "delete" : "move") +
                                      ", so nothing was changed. Say which file to keep.");
  if (keptWithin.empty()) return;
  std::vector<std::string> folders;
  for (const auto& place : keptWithin) folders.push_back(world.canonicalPath(place));
  for (const auto& candidate : candidates) {
    const std::string path = world.canonicalPath(candidate.path);
    const bool inside = std::any_of(folders.begin(), folders.end(), [&](const std::string& folder) {
      return path.starts_with(folder.ends_with('/') ? folder : folder + "/");
    });
    if (inside) continue;
    std::string names;
    for (const auto& place : keptWithin) {
      std::string trimmed = place;
      while (trimmed.size() > 1 && trimmed.ends_with('/')) trimmed.pop_back();
      names += (names.empty() ? "" : " or ") + executorLastComponent(trimmed);
    }
    throw Halt(Outcome::unable, "The one to keep is " + candidate.name + ", " +
                                    shortPath(driver, executorParent(candidate.path)) +
                                    ", not in " + names + ", so nothing was changed. Say which file to keep.");
  }
}

std::optional<FilePlan> planTasks(RunDriver& driver, const std::vector<ReadTask>& tasks,
                                  const std::shared_ptr<FileSelecting>& selector, const StepGuards& guards) {
  driver.enterPhase(Phase::discover, Lane::discovery);
  std::map<std::int64_t, std::vector<SelectedFile>> found;
  std::vector<std::string> notes;
  for (std::size_t index = 0; index < tasks.size(); ++index)
    if (tasks[index].items) searchTask(driver, tasks, index, selector, found, notes);
  return settleFound(driver, tasks, std::move(found), std::move(notes), guards);
}

std::optional<FilePlan> planTasks(RunDriver& driver, const std::vector<ReadTask>& tasks,
                                  const std::shared_ptr<FileSelecting>& selector, const Route& route) {
  // What a shown step acts on is taken when it is shown, before the person
  // is asked: it runs only while those are still the same items.
  auto judged = std::make_shared<JudgedItems>();
  const StepGuards guards{
      [&driver, judged](const Compiled& step) {
        auto changes = previewStep(driver, step);
        *judged = judgedItems(driver, changes);
        return changes;
      },
      [&driver, &route](const Compiled& step, const std::vector<Change>& changes) {
        askToMakeChanges(driver, {step}, changes, route, 0, {}, std::nullopt);
      },
      [&driver, judged](const Compiled& step, std::int64_t index, const std::optional<std::vector<Change>>& shown) {
        return runApprovedStep(driver, step, index, shown, shown ? *judged : JudgedItems{});
      }};
  return planTasks(driver, tasks, selector, guards);
}

}  // namespace ostrin::engine
