#include "OstrinEngine/Form/FormStages.hpp"

#include "OstrinEngine/Driver/Route.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Judgement/Approval.hpp"
#include "OstrinEngine/Judgement/ApprovedStep.hpp"
#include "OstrinEngine/Judgement/Judgement.hpp"
#include "OstrinEngine/Judgement/StepPreview.hpp"
#include "OstrinSpec/Tools/Tool.hpp"

#include <algorithm>

namespace ostrin::engine::FileForm {
namespace {

std::string stepFileName(std::string_view path) {
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The one file's name, or the count of files.
std::string filesLabel(const std::vector<std::string>& files) {
  return files.size() == 1 ? stepFileName(files.front()) : std::to_string(files.size()) + " files";
}

JSONValue pathsValue(const std::vector<std::string>& paths) {
  JSONValue::Array list;
  for (const auto& path : paths) list.emplace_back(path);
  return JSONValue(std::move(list));
}

bool isCounted(Change::Kind kind) {
  switch (kind) {
    case Change::Kind::moved:
    case Change::Kind::copied:
    case Change::Kind::trashed:
    case Change::Kind::deleted:
      return true;
    case Change::Kind::created:
    case Change::Kind::renamed:
    case Change::Kind::modified:
    case Change::Kind::opened:
    case Change::Kind::launched:
    case Change::Kind::quit:
    case Change::Kind::setting:
    case Change::Kind::sent:
    case Change::Kind::acted:
      return false;
  }
  return false;
}

// "1 other file has" or "3 others have".
std::string othersHave(std::int64_t count) {
  return count == 1 ? "1 other file has" : std::to_string(count) + " others have";
}
std::string thoseStay(std::int64_t count) {
  return count == 1 ? "that one stays where it is" : "those stay where they are";
}

}  // namespace

std::vector<Change> changesIntoNewFolder(const RunDriver& driver, const std::vector<std::string>& paths, bool copying,
                                         std::string_view folder) {
  std::vector<Change> changes;
  const std::string shownFolder = shortPath(driver, folder);
  for (const auto& path : paths) {
    const std::string name = stepFileName(path);
    changes.push_back(Change{UUID::random(), copying ? Change::Kind::copied : Change::Kind::moved,
                             std::string(folder) + "/" + name, path,
                             (copying ? "Copy " : "Move ") + name + " to " + shownFolder, std::nullopt, std::nullopt,
                             std::nullopt});
  }
  return changes;
}

std::optional<Outcome> runSteps(RunDriver& driver, FormRun& run, const Route& route) {
  driver.enterPhase(Phase::plan, Lane::planner);
  const Act act = run.form.act;
  const auto chunkSize = static_cast<std::size_t>(std::max<std::int64_t>(1, driver.parts.limits.itemsPerStep));
  std::vector<std::vector<std::string>> chunks;
  for (std::size_t start = 0; start < run.files.size(); start += chunkSize) {
    const auto end = std::min(run.files.size(), start + chunkSize);
    chunks.emplace_back(run.files.begin() + static_cast<std::ptrdiff_t>(start),
                        run.files.begin() + static_cast<std::ptrdiff_t>(end));
  }
  const std::string label = filesLabel(run.files);
  const bool deleting = act == Act::delete_;
  const bool copying = act == Act::copy || act == Act::makeFolderAndCopy;
  const std::string shownDestination = deleting ? std::string() : shortPath(driver, run.destination);

  std::vector<Compiled> steps;
  std::vector<std::string> sentences;
  std::string approach;
  if (deleting) {
    const auto trash = driver.parts.tool("trash_items");
    if (!trash) return std::nullopt;
    for (const auto& chunk : chunks) {
      steps.push_back(Compiled{trash, ToolCall{"trash_items", {{"paths", pathsValue(chunk)}}}, 0, std::nullopt});
      sentences.push_back("Delete " + filesLabel(chunk));
    }
    approach = "Delete " + label;
  } else {
    const auto carry = driver.parts.tool(copying ? "copy_files" : "move_files");
    const auto makeFolder = driver.parts.tool("make_folder");
    if (!carry || !makeFolder) return std::nullopt;
    const std::string folderName = stepFileName(run.destination);
    if (run.folderIsNew) {
      Change created{UUID::random(), Change::Kind::created, run.destination, std::nullopt,
                     "Create the folder " + shownDestination, std::nullopt, std::nullopt, true};
      steps.push_back(Compiled{makeFolder, ToolCall{"make_folder", {{"path", JSONValue(run.destination)}}}, 0,
                               std::vector<Change>{std::move(created)}});
      sentences.push_back("Make the folder " + folderName);
    }
    const std::string toolName = copying ? "copy_files" : "move_files";
    for (const auto& chunk : chunks) {
      std::optional<std::vector<Change>> expected;
      if (run.folderIsNew) expected = changesIntoNewFolder(driver, chunk, copying, run.destination);
      steps.push_back(Compiled{carry,
                               ToolCall{toolName, {{"paths", pathsValue(chunk)}, {"to_folder", JSONValue(run.destination)}}},
                               0, std::move(expected)});
      sentences.push_back((copying ? "Copy " : "Move ") + filesLabel(chunk) + " into " + folderName);
    }
    approach = (copying ? "Copy " : "Move ") + label + " into " + shownDestination;
  }

  std::vector<PlanStep> planned;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const ToolSpec spec = steps[i].tool->spec();
    planned.push_back(PlanStep{static_cast<std::int64_t>(i), spec.name, spec.domain, sentences[i], spec.tier});
  }
  driver.emit(Lane::planner, {EngineEvent::Kind::PlanProposed{approach, planned}});
  driver.enterPhase(Phase::check, Lane::checker);

  const std::int64_t leftOut = run.leftOut;
  try {
    const auto previews = previewStep(driver, steps);
    // Each step acts only on the items the person was shown.
    std::vector<JudgedItems> judged;
    for (const auto& preview : previews) judged.push_back(judgedItems(driver, preview));
    std::optional<std::string> note;
    if (leftOut > 0) {
      note = othersHave(leftOut) + " the same name as one of these: the newest of each name goes, and " +
             thoseStay(leftOut) + ".";
    }
    Route asked = route;
    asked.cautious = true;
    const std::set<std::string> destinations =
        deleting ? std::set<std::string>() : std::set<std::string>{run.destination};
    askToMakeChanges(driver, steps, previews, asked, 0, destinations, note);
    driver.enterPhase(Phase::act, Lane::binder);
    for (std::size_t i = 0; i < steps.size(); ++i) {
      driver.checkpoint();
      runApprovedStep(driver, steps[i], static_cast<std::int64_t>(i),
                      i < previews.size() ? std::optional(previews[i]) : std::nullopt,
                      i < judged.size() ? judged[i] : JudgedItems{});
    }
  } catch (const Halt& halt) {
    driver.say(halt.text);
    return halt.outcome;
  }

  driver.enterPhase(Phase::verify, Lane::verifier);
  std::optional<std::string> failure;
  if (const auto check = Judgement::checkChanges(driver.changes, driver.parts.scope, *driver.parts.world)) {
    driver.emit(Lane::verifier, {EngineEvent::Kind::Verified{check->first, check->second}});
    if (!check->second) failure = check->first;
  }

  std::vector<Change> counted;
  std::copy_if(driver.changes.begin(), driver.changes.end(), std::back_inserter(counted),
               [](const Change& change) { return isCounted(change.kind); });
  const bool one = counted.size() == 1;
  const std::string changed =
      one ? stepFileName(counted.front().from ? *counted.front().from : counted.front().path)
          : std::to_string(counted.size()) + " files";
  std::string reply;
  if (deleting) {
    reply = "Moved " + changed + " to the Trash. Undo puts " + (one ? "it" : "them") + " back.";
  } else if (copying) {
    reply = (run.folderIsNew ? "Made the folder " + shownDestination + " and copied " + changed + " into it"
                             : "Copied " + changed + " to " + shownDestination) +
            ". Undo takes " + (one ? "the copy" : "the copies") + " away.";
  } else {
    reply = (run.folderIsNew ? "Made the folder " + shownDestination + " and moved " + changed + " into it"
                             : "Moved " + changed + " to " + shownDestination) +
            ". Undo puts " + (one ? "it" : "every one") + " back.";
  }
  if (leftOut > 0) {
    reply += " " + othersHave(leftOut) + " the same name as one of these, so the newest of each name went and " +
             thoseStay(leftOut) + ".";
  }
  if (failure) reply += " Something is not as it should be: " + *failure + ".";
  driver.say(reply);
  return failure ? Outcome::partial : Outcome::completed;
}

}  // namespace ostrin::engine::FileForm
