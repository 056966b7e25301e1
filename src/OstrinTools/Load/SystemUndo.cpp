#include "OstrinTools/Load/SystemUndo.hpp"

#include "OstrinSpec/Health/ProcessIdentity.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"

#include <set>
#include <variant>

namespace ostrin::tools {
namespace {

std::vector<std::string> undoTexts(const JSONValue* value) {
  std::vector<std::string> texts;
  const auto* array = value ? value->arrayValue() : nullptr;
  if (!array) return texts;
  for (const auto& element : *array) {
    if (const auto* text = element.stringValue()) texts.push_back(*text);
  }
  return texts;
}

}  // namespace

SystemUndo::SystemUndo(std::shared_ptr<ProcessControl> control) : control_(std::move(control)) {}

SystemUndo::~SystemUndo() = default;

UndoReport SystemUndo::replay(const std::vector<UndoStep>& steps, const Scope&, const Progress& progress) {
  UndoReport report;
  for (std::size_t index = 0; index < steps.size(); ++index) {
    const auto* domain = steps[index].as<UndoStep::Domain>();
    const JSONValue* balance = domain ? domain->undo.payload.member("balance") : nullptr;
    if (!domain || domain->undo.domain != "system" || !balance || !balance->arrayValue()) {
      report.remaining.push_back(steps[index]);
      report.failures.push_back("This change is not one the system undo can put back.");
      if (progress) progress(index, StepState::left);
      continue;
    }
    if (progress) progress(index, StepState::trying);
    std::set<std::string> back;
    std::set<std::string> stuck;
    for (const auto& entry : *balance->arrayValue()) {
      const auto* key = entry.member("key") ? entry.member("key")->stringValue() : nullptr;
      const auto* name = entry.member("name") ? entry.member("name")->stringValue() : nullptr;
      const auto identity = key ? processIdentity(*key) : std::nullopt;
      if (!identity) continue;
      try {
        control_->setBackground(identity->pid, identity->started, false);
        if (name) back.insert(*name);
      } catch (const ProcessControlFailure& failure) {
        // One that has ended leaves nothing to put back.
        if (!std::holds_alternative<ProcessControlFailure::Gone>(failure.value)) stuck.insert(name ? *name : *key);
      }
    }
    if (!back.empty()) {
      report.restored.push_back(Change{UUID::random(), Change::Kind::setting, "system:balance", std::nullopt,
                                       namesWithMore({back.begin(), back.end()}, 12) +
                                           (back.size() == 1 ? " is" : " are") + " back at the usual priority",
                                       std::nullopt, ItemReference{"system", "balance", ""}, std::nullopt});
    }
    const auto closed = undoTexts(domain->undo.payload.member("quit"));
    if (!closed.empty()) {
      report.failures.push_back(namesWithMore(closed, 12) + (closed.size() == 1 ? " was" : " were") +
                                " closed and stays closed: open it again when you need it.");
    }
    if (stuck.empty()) {
      if (progress) progress(index, StepState::finished);
    } else {
      report.remaining.push_back(steps[index]);
      report.failures.push_back("macOS kept " + namesWithMore({stuck.begin(), stuck.end()}, 12) +
                                " in the background.");
      if (progress) progress(index, StepState::left);
    }
  }
  return report;
}

}  // namespace ostrin::tools
