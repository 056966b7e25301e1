#include "OstrinTools/Load/LoadRequests.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinTools/Load/BalanceLoadTool.hpp"
#include "OstrinTools/Load/LoadPlan.hpp"
#include "OstrinTools/Load/LoadWords.hpp"
#include "OstrinTools/Load/QuitIdleAppsTool.hpp"

namespace ostrin::tools {
namespace {

CompiledStep balanceStep(bool move, std::string sentence) {
  CompiledStep step;
  step.call = ToolCall{"balance_load", {{"move", JSONValue(move)}}};
  step.sentence = std::move(sentence);
  return step;
}

// Later sentences start in lower case after ", then ".
std::string loadApproach(const std::vector<CompiledStep>& steps) {
  std::string approach;
  for (const auto& step : steps) {
    if (approach.empty()) {
      approach = step.sentence;
      continue;
    }
    std::string sentence = step.sentence;
    if (!sentence.empty()) sentence = lowercased(sentence.substr(0, 1)) + sentence.substr(1);
    approach += ", then " + sentence;
  }
  return approach;
}

}  // namespace

LoadRequests::LoadRequests(std::shared_ptr<ProcessControl> control, LoadTiming timing)
    : control_(std::move(control)), timing_(timing) {}

LoadRequests::~LoadRequests() = default;

bool LoadRequests::claims(std::string_view request, std::string_view, std::stop_token) {
  return LoadWords::order(request).has_value();
}

bool LoadRequests::readAlone(std::string_view request, std::stop_token) {
  return LoadWords::order(request).has_value();
}

Compilation LoadRequests::compile(std::string_view request, const std::set<std::string, std::less<>>& tools,
                                  TypedAsking&, std::stop_token stop) {
  const auto order = LoadWords::order(request);
  if (!order) return Compilation::notMineValue();
  if (!tools.contains("balance_load") || !control_) {
    return Compilation::finished("Balancing the load isn't switched on in this copy of Ostrin, so nothing was changed.",
                                 Compilation::Ending::answered);
  }
  const auto first = control_->readLoad(0, stop);
  if (!first) {
    return Compilation::finished(
        "macOS didn't say what is running just now, so nothing was changed. Try again in a moment.",
        Compilation::Ending::unable);
  }
  std::vector<CompiledStep> steps;
  if (order->quitting != LoadPlan::Quitting::never && tools.contains("quit_idle_apps") &&
      (order->quitting == LoadPlan::Quitting::asked || first->pressure != VitalsSnapshot::Pressure::normal)) {
    // Processor use is measured only over a window: an app busy now is not idle.
    std::optional<LoadReading> measured;
    if (timing_.quitWindow > 0) measured = control_->readLoad(timing_.quitWindow, stop);
    const LoadReading& reading = measured ? *measured : *first;
    const auto apps = LoadPlan::quitsIn(reading, order->quitting);
    if (!apps.empty()) steps.push_back(QuitIdleAppsTool::step(apps, reading));
  }
  if (order->moving) {
    steps.push_back(balanceStep(true, first->performance ? "Move heavy background work onto the efficiency cores"
                                                         : "Lower the priority of heavy background work"));
  } else if (steps.empty()) {
    return Compilation::finished(BalanceLoadTool::memorySentence(*first), Compilation::Ending::answered,
                                 {Chip{"Memory", "Free up"}});
  } else {
    steps.push_back(balanceStep(false, "Measure memory again"));
  }
  Compilation compilation;
  compilation.approach = loadApproach(steps);
  compilation.steps = std::move(steps);
  compilation.ending = Compilation::Ending::answered;
  compilation.chips = {order->moving ? Chip{"CPU", "Balance the load"} : Chip{"Memory", "Free up"}};
  return compilation;
}

std::string LoadRequests::follow(const Compilation& compilation, const std::vector<StepOutcome>& outcomes,
                                 std::stop_token) {
  if (outcomes.empty()) return compilation.said.value_or("");
  std::vector<std::string> texts;
  for (const auto& outcome : outcomes) {
    switch (outcome.state) {
      case StepOutcome::State::done:
        if (outcome.result) texts.push_back(outcome.result->digest);
        break;
      case StepOutcome::State::skipped:
        if (outcome.step.call.tool == "quit_idle_apps" && outcome.note == "You said no.") {
          const std::string& sentence = outcome.step.sentence;
          const std::string names = sentence.starts_with("Quit ") ? sentence.substr(5) : "Those apps";
          const bool several = names == "Those apps" || names.find(" and ") != std::string::npos;
          texts.push_back(names + (several ? " stay" : " stays") + " open.");
        } else if (outcome.note) {
          texts.push_back(*outcome.note);
        }
        break;
      case StepOutcome::State::failed:
        if (outcome.note) texts.push_back(*outcome.note);
        break;
    }
  }
  std::string answer;
  for (const auto& text : texts) {
    if (text.empty()) continue;
    answer += (answer.empty() ? "" : " ") + text;
  }
  return answer;
}

}  // namespace ostrin::tools
