#include "OstrinEngine/Chores/BatchRename.hpp"

#include "OstrinEngine/Answers/LookUp.hpp"
#include "OstrinEngine/Chores/ChoreSteps.hpp"
#include "OstrinEngine/Driver/Route.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Judgement/Approval.hpp"
#include "OstrinEngine/Judgement/FileRequest.hpp"
#include "OstrinEngine/Judgement/TaskCompiling.hpp"
#include "OstrinEngine/Judgement/TaskExecutor.hpp"
#include "OstrinEngine/Reader/ReaderSetUp.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/Locale.hpp"
#include "OstrinSpec/Runs/FollowUp.hpp"
#include "OstrinSpec/Tools/Tool.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <set>

namespace ostrin::engine::chores {
namespace {

using Naming = BatchRename::Naming;

// "a, b and c": the items joined as a list that names all of them.
std::string renameAndList(const std::vector<std::string>& items) {
  return replacingAll(orList(items), " or ", " and ");
}

std::string renameQuestion(const std::vector<SelectedFile>& files, std::size_t names, const std::string& phrase) {
  std::vector<std::string> first;
  for (std::size_t i = 0; i < std::min<std::size_t>(5, files.size()); ++i) first.push_back(files[i].name);
  std::string question = "I found " + std::to_string(files.size()) + " " + phrase + ": " + renameAndList(first);
  if (files.size() > 5) question += " and " + std::to_string(files.size() - 5) + " more";
  return question + ". You gave " + std::to_string(names) + " new " + (names == 1 ? "name" : "names") +
         ": which should get them?";
}

std::string renameAnswer(const RunDriver& driver, const Naming& naming, const std::optional<std::string>& problem) {
  std::vector<const Change*> renamed;
  for (const auto& change : driver.changes) {
    if (change.kind == Change::Kind::renamed) renamed.push_back(&change);
  }
  const std::size_t k = renamed.size();
  const auto former = [](const Change& change) { return change.from ? nameOf(*change.from) : std::string(); };
  std::string answer;
  if (const auto* prefix = naming.as<Naming::Prefix>()) {
    answer = "Renamed " + (k == 1 ? std::string("1 file so its name starts") : std::to_string(k) + " files so each name starts") +
             " with \u201C" + prefix->text + "\u201D.";
  } else if (const auto* suffix = naming.as<Naming::Suffix>()) {
    answer = "Renamed " + (k == 1 ? std::string("1 file so its name ends") : std::to_string(k) + " files so each name ends") +
             " with \u201C" + suffix->text + "\u201D.";
  } else if (naming.as<Naming::Names>()) {
    std::vector<std::string> pairs;
    for (std::size_t i = 0; i < std::min<std::size_t>(4, k); ++i) {
      pairs.push_back(former(*renamed[i]) + " to " + nameOf(renamed[i]->path));
    }
    answer = "Renamed " + renameAndList(pairs);
    if (k >= 5) answer += " and " + std::to_string(k - 4) + " more";
    answer += ".";
  } else {
    answer = "Renamed " + (k == 1 ? std::string("1 file") : std::to_string(k) + " files") + " by " +
             (k == 1 ? "its" : "their") + " date";
    if (k > 0) answer += " (" + former(*renamed.front()) + " is now " + nameOf(renamed.front()->path) + ")";
    answer += ".";
  }
  answer += std::string(" Undo puts ") + (k == 1 ? "the name" : "the names") + " back.";
  if (problem) answer += " Something is not as it should be: " + *problem + ".";
  return answer;
}

bool renameTargetTaken(const std::string& path) {
  struct stat facts {};
  return ::lstat(path.c_str(), &facts) == 0;
}

}  // namespace

std::optional<Outcome> runBatchRename(RunDriver& driver, const Route& route) {
  if (!driver.namedFiles().empty() || driver.attachment) return std::nullopt;
  const auto reading = BatchRename::read(driver.typed);
  if (!reading) return std::nullopt;
  const auto renameTool = driver.parts.tool("rename_item");
  if (!driver.parts.files || !renameTool) return std::nullopt;

  const Reader reader = fileRequestReader(driver);
  const auto clauses = readRequestClauses(reader, "find " + reading->items);
  if (!clauses || !Reader::unknownActIndices(clauses->clauses).empty()) return std::nullopt;
  Reader::Decisions decisions;
  std::optional<std::string> asked;
  std::optional<Reader::Open> open;
  const auto tasks = reader.readItems(clauses->clauses, clauses->quoted, decisions, asked, open);
  if (!tasks || tasks->size() != 1 || !tasks->front().items || !tasks->front().items->unknown.empty()) {
    return std::nullopt;
  }
  const ReadTask& task = tasks->front();

  try {
    driver.enterPhase(Phase::discover, Lane::discovery);
    const auto selected = searchFiles(driver, driver.parts.files, task.items->selection, false);
    driver.enterPhase(Phase::plan, Lane::planner);
    const std::string phrase = Judgement::itemsPhrase(task);
    std::vector<SelectedFile> files;
    for (const auto& file : selected.files) {
      if (!file.isFolder) files.push_back(file);
    }
    if (files.empty()) {
      driver.say("There are no " + phrase + ", so nothing was renamed.");
      return Outcome::answered;
    }

    const Calendar calendar{LookUp::currentTimeZone(), driver.parts.locale};
    std::vector<std::pair<SelectedFile, std::string>> pairs;
    if (const auto* names = reading->naming.as<Naming::Names>()) {
      std::stable_sort(files.begin(), files.end(), BatchRename::addedOrder);
      if (names->names.size() != files.size()) {
        const std::string question = renameQuestion(files, names->names.size(), phrase);
        driver.followUp = FollowUp{question, driver.request, {}, {}};
        driver.say(question);
        return Outcome::asked;
      }
    }
    if (reading->naming.as<Naming::ByDate>()) {
      std::stable_sort(files.begin(), files.end(), [&](const SelectedFile& left, const SelectedFile& right) {
        return BatchRename::dateOrder(left, right, calendar);
      });
      const auto dated = BatchRename::datedNames(files, calendar);
      for (std::size_t i = 0; i < files.size(); ++i) {
        if (dated[i]) pairs.emplace_back(files[i], *dated[i]);
      }
    } else {
      for (std::size_t i = 0; i < files.size(); ++i) {
        if (auto name = BatchRename::newName(files[i].name, reading->naming, i)) pairs.emplace_back(files[i], *name);
      }
    }
    if (pairs.empty()) {
      driver.say("Their names already say that, so nothing was renamed.");
      return Outcome::answered;
    }

    // The plan is judged whole: a name that is taken, or given twice, stops
    // every rename before the first.
    std::set<std::string> targets;
    for (const auto& [file, name] : pairs) {
      const std::string folder = parentOf(file.path);
      const std::string target = folder + "/" + name;
      if (renameTargetTaken(target) || !targets.insert(lowercased(target)).second) {
        driver.say(shortPath(driver, folder) + " already has a file called " + name + ", so nothing was renamed.");
        return Outcome::unable;
      }
    }

    std::vector<ChoreStep> steps;
    for (const auto& [file, name] : pairs) {
      steps.push_back({Compiled{renameTool,
                                ToolCall{"rename_item", {{"path", JSONValue(file.path)}, {"new_name", JSONValue(name)}}},
                                0, std::nullopt},
                       "Rename " + file.name + " to " + name});
    }
    proposeChorePlan(driver, "Rename " + std::to_string(pairs.size()) + " " + phrase, steps);
    Route cautious = route;
    cautious.cautious = true;
    const auto problem = runChoreSteps(driver, steps, cautious, {});
    driver.say(renameAnswer(driver, reading->naming, problem));
    return problem ? Outcome::partial : Outcome::completed;
  } catch (const Halt& halt) {
    driver.say(halt.text);
    return halt.outcome;
  }
}

}  // namespace ostrin::engine::chores
