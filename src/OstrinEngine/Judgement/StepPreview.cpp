#include "OstrinEngine/Judgement/StepPreview.hpp"

#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/TaskRun/StepTexts.hpp"
#include "OstrinEngine/TaskRun/ToolSteps.hpp"
#include "OstrinSpec/Tools/Tool.hpp"

namespace ostrin::engine {

std::vector<Change> previewStep(RunDriver& driver, const Compiled& step) {
  if (step.expected) return *step.expected;
  const std::string callText = argumentsText(step.call.tool, step.call.arguments, step.tool->spec());
  auto planned = previewToolStep(driver, step.call, step.tool, toolContext(driver), callText);
  if (const auto* refusal = std::get_if<PreviewRefusal>(&planned)) {
    const std::string message = refusal->text.empty() ? "the step could not be previewed" : refusal->text;
    throw Halt(driver.changes.empty() ? Outcome::unable : Outcome::partial, "Nothing was changed: " + message);
  }
  return std::move(std::get<std::vector<Change>>(planned));
}

std::vector<std::vector<Change>> previewStep(RunDriver& driver, const std::vector<Compiled>& steps) {
  std::vector<std::vector<Change>> previews;
  for (const auto& step : steps) previews.push_back(previewStep(driver, step));
  return previews;
}

}  // namespace ostrin::engine
