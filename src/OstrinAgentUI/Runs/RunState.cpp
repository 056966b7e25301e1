#include "OstrinAgentUI/Runs/RunState.hpp"

#include <algorithm>
#include <utility>

namespace ostrin {

namespace {

// The change that marks a load-balancing run.
constexpr std::string_view stateBalancePath = "system:balance";

}  // namespace

RunState::Step::Step(const PlanStep& planned)
    : index(planned.index), tool(planned.tool), domain(planned.domain), sentence(planned.sentence),
      tier(planned.tier) {}

RunState::RunState(UUID id, std::string request, Date startedAt, std::vector<DuplicateGroup> duplicates,
                   std::optional<std::string> routine, std::optional<std::string> shortcut,
                   std::optional<std::string> page)
    : id(id), request(std::move(request)), startedAt(startedAt), duplicates(std::move(duplicates)),
      routine(std::move(routine)), shortcut(std::move(shortcut)), page(std::move(page)) {}

std::vector<Change> RunState::allChanges() const {
  if (receipt) return receipt->changes;
  std::vector<Change> changes;
  for (const auto& step : steps) changes.insert(changes.end(), step.changes.begin(), step.changes.end());
  return changes;
}

const RunState::Question* RunState::waitingQuestion() const {
  for (auto it = questions.rbegin(); it != questions.rend(); ++it) {
    if (it->isWaiting()) return &*it;
  }
  return nullptr;
}

const RunState::Step* RunState::runningStep() const {
  for (const auto& step : steps) {
    if (step.state == StepState::running) return &step;
  }
  return nullptr;
}

bool RunState::canPutBack() const {
  if (!receipt) return false;
  if (!receipt->undoable && receipt->restorable.empty()) return false;
  return undo.is<UndoState::NotAsked>() || undo.is<UndoState::PartlyRestored>() || undo.is<UndoState::Failed>();
}

StageState::Activity RunState::activity() const {
  if (endedWithoutReceipt) return StageState::Activity::failed;
  if (receipt) return stage.activity;
  if (waitingQuestion()) return StageState::Activity::waiting;
  return stage.activity;
}

RunState::Moment RunState::moment() const {
  if (hasEnded()) return Moment::finished;
  if (waitingQuestion()) return Moment::asking;
  if (phase == Phase::compose) return Moment::answering;
  if (steps.empty()) return Moment::understanding;
  if (std::any_of(steps.begin(), steps.end(), [](const Step& step) { return step.state != StepState::pending; })) {
    return Moment::working;
  }
  if (phase == Phase::act || phase == Phase::verify) return Moment::working;
  return Moment::planning;
}

std::vector<Change> RunState::restoredSoFar() const {
  if (const auto* restored = undo.as<UndoState::Restored>()) return restored->changes;
  if (const auto* partly = undo.as<UndoState::PartlyRestored>()) return partly->changes;
  if (undo.is<UndoState::Working>()) return putBackBefore;
  return {};
}

bool RunState::isPutBack(const Change& change) const {
  const auto restored = restoredSoFar();
  return std::any_of(restored.begin(), restored.end(), [&](const Change& back) {
    if (back.path == change.path) return true;
    if (back.from && *back.from == change.path) return true;
    if (!change.item) return false;
    return back.path == change.item->key() || (back.item && *back.item == *change.item);
  });
}

std::optional<std::vector<std::string>> RunState::settingsPutBack() const {
  auto changes = allChanges();
  const bool balances = std::any_of(changes.begin(), changes.end(),
                                    [](const Change& change) { return change.path == stateBalancePath; });
  if (balances) {
    std::erase_if(changes, [](const Change& change) { return change.kind == Change::Kind::quit; });
  }
  if (changes.empty()) return std::nullopt;
  if (std::any_of(changes.begin(), changes.end(),
                  [](const Change& change) { return change.kind != Change::Kind::setting; })) {
    return std::nullopt;
  }
  const auto restored = restoredSoFar();
  std::vector<std::string> lines;
  for (const auto& change : changes) {
    const auto back = std::find_if(restored.begin(), restored.end(),
                                   [&](const Change& candidate) { return candidate.path == change.path; });
    if (back == restored.end()) return std::nullopt;
    lines.push_back(back->summary);
  }
  return lines;
}

std::optional<std::size_t> RunState::stepIndex(std::int64_t index) const {
  for (std::size_t position = 0; position < steps.size(); ++position) {
    if (steps[position].index == index) return position;
  }
  return std::nullopt;
}

void RunState::markSending(const UUID& approval, bool granted) {
  for (auto& question : questions) {
    if (question.request.id == approval && question.isWaiting()) {
      question.answer = Question::Sending{granted};
      return;
    }
  }
}

void RunState::markStopping() {
  if (!hasEnded()) isStopping = true;
}

void RunState::markPuttingBack() {
  if (const auto* partly = undo.as<UndoState::PartlyRestored>()) {
    putBackBefore = partly->changes;
  } else {
    putBackBefore.clear();
  }
  undo.value = UndoState::Working{};
}

void RunState::undone(const std::vector<Change>& changes) {
  auto merged = mergeChanges(changes, restoredSoFar());
  if (merged.empty()) {
    undo.value = UndoState::NothingToPutBack{};
  } else {
    undo.value = UndoState::Restored{std::move(merged)};
  }
}

void RunState::undoIncomplete(const std::vector<Change>& restored, const std::string& message) {
  auto merged = mergeChanges(restored, restoredSoFar());
  if (merged.empty()) {
    undo.value = UndoState::Failed{message};
  } else {
    undo.value = UndoState::PartlyRestored{std::move(merged), message};
  }
}

void RunState::undoFailed(const std::string& message) {
  auto before = restoredSoFar();
  if (before.empty()) {
    undo.value = UndoState::Failed{message};
  } else {
    undo.value = UndoState::PartlyRestored{std::move(before), message};
  }
}

void RunState::endWithoutReceipt() {
  if (receipt) return;
  endedWithoutReceipt = true;
  isStopping = false;
  closeOut(true);
}

}  // namespace ostrin
