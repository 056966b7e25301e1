#include "OstrinEngine/Judgement/OpeningFile.hpp"

#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Judgement/Approval.hpp"
#include "OstrinEngine/Judgement/FilePlan.hpp"
#include "OstrinEngine/Judgement/FoundCheck.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"
#include "OstrinSpec/Tools/Tool.hpp"

namespace ostrin::engine {
namespace {

std::string openedFolderName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return slash == 0 ? "/" : "";
  const std::string folder = path.substr(0, slash);
  return folder.substr(folder.find_last_of('/') + 1);
}

}  // namespace

bool openRequestTarget(std::string_view text) {
  static const TextPattern openWords(
      R"(^(?:please\s+|can you\s+|could you\s+)?(?:open(?:\s+up)?|pull\s+up|bring\s+up)\s+)");
  return openWords.find(lowercased(RequestWords::firstLine(text))).has_value();
}

FollowUp::Option openOption(const RunDriver& driver, const SelectedFile& file) {
  const std::string folder = openedFolderName(file.path);
  return {file.name + " in " + folder,
          {lowercased(folder), lowercased(file.name)},
          RequestWords::firstLine(driver.typed),
          "open " + shortPath(driver, file.path)};
}

Outcome openFile(RunDriver& driver, const std::vector<SelectedFile>& files, const std::shared_ptr<Tool>& tool,
                 const StepGuards& guards) {
  std::vector<SelectedFile> candidates;
  for (const auto& file : files)
    if (!file.isFolder) candidates.push_back(file);
  if (candidates.empty()) {
    driver.say("That is a folder: say a file in it to open, or ask me to show it in Finder.");
    return Outcome::answered;
  }
  const bool copies = candidates.size() >= 2 && Judgement::sameContents(candidates) &&
                      std::all_of(candidates.begin(), candidates.end(), [](const auto& c) { return c.contents.has_value(); });
  if (candidates.size() >= 2 && !copies) {
    std::vector<FollowUp::Option> options;
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < candidates.size() && i < 4; ++i) {
      options.push_back(openOption(driver, candidates[i]));
      labels.push_back(options.back().label);
    }
    const std::string question = "Which one: " + orList(labels) + "?";
    driver.followUp = FollowUp{question, RequestWords::firstLine(driver.typed), {}, std::move(options)};
    driver.say(question);
    return Outcome::asked;
  }
  const SelectedFile chosen = copies ? *Judgement::newestFile(candidates) : candidates.front();

  const ToolSpec spec = tool->spec();
  driver.emit(Lane::planner, {EngineEvent::Kind::PlanProposed{
                                 "Open " + chosen.name + " in its usual app",
                                 {PlanStep{0, spec.name, spec.domain, "Open " + chosen.name, spec.tier}}}});
  const Compiled step{tool, ToolCall{spec.name, {{"path", chosen.path}}}, 0, std::nullopt};
  try {
    const std::vector<Change> changes = guards.preview(step);
    guards.ask(step, changes);
    driver.enterPhase(Phase::act, Lane::binder);
    const ToolResult result = guards.run(step, 0, changes);
    if (copies) {
      static const TextPattern inApp(R"(\s+in\s+([^.]+)\.?$)");
      std::string app;
      if (const auto match = inApp.find(result.digest); match && match->groups.size() > 1 && match->groups[1])
        app = " in " + std::string(match->text(result.digest, 1));
      driver.say("Opened " + chosen.name + app + ": the newest of " + std::to_string(candidates.size()) +
                 " copies, in " + openedFolderName(chosen.path) + ".");
    } else {
      driver.say(result.digest);
    }
    return Outcome::completed;
  } catch (const Halt& halt) {
    driver.say(halt.text);
    return halt.outcome;
  }
}

}  // namespace ostrin::engine
