#include "OstrinEngine/Judgement/ActedOn.hpp"

#include "OstrinEngine/Documents/FileFacts.hpp"
#include "OstrinEngine/Documents/MainPoints.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Driver/World.hpp"
#include "OstrinEngine/Judgement/Approval.hpp"
#include "OstrinEngine/Judgement/Judgement.hpp"
#include "OstrinEngine/TaskRun/StepTexts.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"

#include <algorithm>
#include <set>

namespace ostrin::engine {
namespace {

using TaskAct = ReadTask::Act;

std::string originOf(const Change& change) {
  return change.from ? *change.from : change.path;
}

std::string canonicalOf(const RunDriver& driver, const std::string& path) {
  return driver.parts.world->canonicalPath(World::expandPath(path, driver.parts.scope.home));
}

bool isChecked(TaskAct act) {
  return act == TaskAct::move || act == TaskAct::copy || act == TaskAct::setAside;
}

// The document a task wrote: the last item it made, or, when the run cannot
// tell which task made what, the last item of the whole run.
std::optional<Change> lastCreated(const std::vector<Change>& changes) {
  for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
    if (it->kind == Change::Kind::created) return *it;
  }
  return std::nullopt;
}

std::string quoted(const std::string& text) {
  return "\u201C" + text + "\u201D";
}

}  // namespace

std::string andList(const std::vector<std::string>& texts) {
  if (texts.empty()) return "";
  if (texts.size() == 1) return texts.front();
  if (texts.size() <= 3) {
    std::string text;
    for (std::size_t i = 0; i + 1 < texts.size(); ++i) text += (i > 0 ? ", " : "") + texts[i];
    return text + " and " + texts.back();
  }
  return texts[0] + ", " + texts[1] + " and " + std::to_string(texts.size() - 2) + " more";
}

std::string itemNames(const RunDriver& driver, const std::vector<std::string>& paths) {
  std::map<std::string, int> counts;
  for (const auto& path : paths) ++counts[ScopePlaces::lastComponentOf(path)];
  std::vector<std::string> names;
  for (const auto& path : paths) {
    const std::string name = ScopePlaces::lastComponentOf(path);
    names.push_back(counts[name] > 1 ? name + " (" + shortPath(driver, parentPath(path)) + ")" : name);
  }
  return andList(names);
}

std::optional<std::string> taskReport(const RunDriver& driver, const ReadTask& task,
                                      const std::vector<SelectedFile>& found, bool written,
                                      const std::vector<SummaryPoint>& summarized,
                                      const std::optional<std::vector<Change>>& ownChanges) {
  std::set<std::string> selected;
  for (const auto& file : found) selected.insert(canonicalOf(driver, file.path));
  std::vector<Change> mine;
  for (const auto& change : driver.changes) {
    if (selected.contains(canonicalOf(driver, originOf(change)))) mine.push_back(change);
  }
  const auto names = [&](bool byOrigin) {
    if (mine.size() >= 4) return std::to_string(mine.size()) + " files";
    std::vector<std::string> paths;
    for (const auto& change : mine) paths.push_back(byOrigin ? originOf(change) : change.path);
    return itemNames(driver, paths);
  };
  const auto ownDocument = [&]() { return lastCreated(ownChanges ? *ownChanges : driver.changes); };
  switch (task.act) {
    case TaskAct::move:
    case TaskAct::copy:
      if (mine.empty()) return std::nullopt;
      return std::string(task.act == TaskAct::move ? "Moved " : "Copied ") + names(true) + " to " +
             shortPath(driver, parentPath(mine.front().path)) + ".";
    case TaskAct::setAside:
      if (mine.empty()) return std::nullopt;
      return "Moved " + names(false) + " to the Trash. Undo puts " + (mine.size() == 1 ? "it" : "them") + " back.";
    case TaskAct::rename: {
      if (mine.empty()) return std::nullopt;
      const Change& change = mine.front();
      return "Renamed " + (change.from ? ScopePlaces::lastComponentOf(*change.from) : std::string()) + " to " +
             ScopePlaces::lastComponentOf(change.path) + ".";
    }
    case TaskAct::makeFolder: {
      std::vector<std::string> made;
      for (const auto& change : driver.changes) {
        if (change.kind != Change::Kind::created) continue;
        const std::string name = ScopePlaces::lastComponentOf(change.path);
        if (std::find(task.folders.begin(), task.folders.end(), name) != task.folders.end()) {
          made.push_back(shortPath(driver, change.path));
        }
      }
      if (made.empty()) return std::nullopt;
      return "Made " + andList(made) + ".";
    }
    case TaskAct::write: {
      const auto document = ownDocument();
      if (!document) return std::nullopt;
      const std::string path = shortPath(driver, document->path);
      if (!task.listsItems) return "Wrote " + path + ".";
      const bool hasPlace = task.items && !task.items->selection.places.empty();
      const std::string place =
          hasPlace ? ScopePlaces::lastComponentOf(task.items->selection.places.front()) : std::string("your folders");
      return "Wrote " + path + ", listing the " + std::to_string(found.size()) +
             (found.size() == 1 ? " item in " : " items in ") + place + ".";
    }
    case TaskAct::summarize: {
      if (!written) return std::nullopt;
      const auto document = ownDocument();
      if (!document) return std::nullopt;
      std::vector<std::string> documentNames;
      for (const auto& point : summarized) documentNames.push_back(point.name);
      const std::string what = !documentNames.empty() && documentNames.size() <= 4
                                   ? andList(documentNames)
                                   : std::to_string(found.size()) + (found.size() == 1 ? " document" : " documents");
      std::string line = "Wrote a one-page summary of " + what + " to " + shortPath(driver, document->path) +
                         ", read back and checked.";
      const auto points = mainPoints(summarized, 3);
      if (!points.empty()) {
        std::vector<std::string> shown;
        for (const auto& point : points) shown.push_back(quoted(point));
        line += " Its main points, newest first: " + andList(shown) + ".";
      }
      return line;
    }
    case TaskAct::compare: {
      if (!written) return std::nullopt;
      const auto document = ownDocument();
      if (!document) return std::nullopt;
      return "Wrote what changed to " + shortPath(driver, document->path) + ".";
    }
    case TaskAct::find: {
      std::string line = findReport(driver, found, task);
      if (line.empty()) return std::nullopt;
      return line;
    }
    case TaskAct::answer:
      return answerReport(driver, found, task);
  }
  return std::nullopt;
}

std::pair<std::vector<std::string>, bool> checkSelectionActedOn(RunDriver& driver, const FilePlan& plan,
                                                                const ChangesByTask& made) {
  driver.enterPhase(Phase::verify, Lane::verifier);
  std::optional<std::string> firstFailure;
  if (const auto check = Judgement::checkChanges(driver.changes, driver.parts.scope, *driver.parts.world)) {
    driver.emit(Lane::verifier, {EngineEvent::Kind::Verified{check->first, check->second}});
    if (!check->second) firstFailure = check->first;
  }
  std::set<std::string> touched;
  for (const auto& change : driver.changes) touched.insert(canonicalOf(driver, originOf(change)));
  const auto& tasks = plan.reading.tasks;
  for (std::size_t index = 0; index < tasks.size(); ++index) {
    if (!isChecked(tasks[index].act)) continue;
    std::set<std::string> toActOn;
    if (const auto found = plan.found.find(static_cast<std::int64_t>(index)); found != plan.found.end()) {
      for (const auto& file : found->second) {
        const std::string path = driver.parts.world->canonicalPath(file.path);
        if (!driver.leftAlone.contains(path)) toActOn.insert(path);
      }
    }
    std::vector<std::string> missing;
    for (const auto& path : toActOn) {
      if (!touched.contains(path)) missing.push_back(path);
    }
    std::string text;
    if (!missing.empty()) {
      std::vector<std::string> shown;
      for (std::size_t i = 0; i < std::min<std::size_t>(missing.size(), 3); ++i) {
        shown.push_back(shortPath(driver, missing[i]));
      }
      std::string list;
      for (const auto& path : shown) list += (list.empty() ? "" : ", ") + path;
      text = std::to_string(missing.size()) +
             (missing.size() == 1 ? " selected item was not acted on: " : " selected items were not acted on: ") + list;
    } else if (toActOn.size() == 1) {
      text = "The selected item was acted on";
    } else {
      text = "Each of the " + std::to_string(toActOn.size()) + " selected items was acted on";
    }
    driver.emit(Lane::verifier, {EngineEvent::Kind::Verified{text, missing.empty()}});
    if (!missing.empty() && !firstFailure) firstFailure = text;
  }
  driver.enterPhase(Phase::compose, Lane::composer);
  std::vector<std::string> lines;
  const std::vector<SelectedFile> none;
  const std::vector<SummaryPoint> noPoints;
  for (std::size_t index = 0; index < tasks.size(); ++index) {
    const auto key = static_cast<std::int64_t>(index);
    const auto found = plan.found.find(key);
    const auto summarized = plan.summarized.find(key);
    std::optional<std::vector<Change>> own;
    if (!made.empty()) {
      const auto ownChanges = made.find(key);
      own = ownChanges == made.end() ? std::vector<Change>{} : ownChanges->second;
    }
    if (auto line = taskReport(driver, tasks[index], found == plan.found.end() ? none : found->second,
                               plan.written.contains(key),
                               summarized == plan.summarized.end() ? noPoints : summarized->second, own)) {
      lines.push_back(std::move(*line));
    }
  }
  lines.insert(lines.end(), plan.answers.begin(), plan.answers.end());
  if (firstFailure) lines.push_back("Something is not as it should be: " + *firstFailure + ".");
  lines.insert(lines.end(), plan.notes.begin(), plan.notes.end());
  lines.insert(lines.end(), driver.keptApart.begin(), driver.keptApart.end());
  return {lines, firstFailure.has_value()};
}

}  // namespace ostrin::engine
