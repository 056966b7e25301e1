// How each kind of engine event changes a run's state. Every event reaches
// the interface twice (the run's own stream and the engine-wide feed), so an
// event is taken only when its sequence number is above the last one applied.

#include "OstrinAgentUI/Runs/RunState.hpp"
#include "OstrinSpec/Runs/EngineEvent.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <type_traits>
#include <utility>

namespace ostrin {

namespace {

using ApplyKind = EngineEvent::Kind;

// The run state keeps no docks: every step's pulse lands in the default one.
const std::map<std::string, std::string, std::less<>> applyNoDocks;

}  // namespace

void RunState::apply(const EngineEvent& event) {
  if (event.run != id) return;
  if (event.seq <= lastSeq) return;
  lastSeq = event.seq;
  stage.apply(event, applyNoDocks);

  const auto stepAt = [&](std::int64_t index) -> Step* {
    const auto position = stepIndex(index);
    return position ? &steps[*position] : nullptr;
  };

  std::visit(
      [&](const auto& kind) {
        using K = std::decay_t<decltype(kind)>;
        if constexpr (std::is_same_v<K, ApplyKind::RunStarted>) {
          phase = Phase::intake;
        } else if constexpr (std::is_same_v<K, ApplyKind::PhaseEntered>) {
          phase = kind.phase;
        } else if constexpr (std::is_same_v<K, ApplyKind::Decided>) {
          decisions.push_back(kind.record);
        } else if constexpr (std::is_same_v<K, ApplyKind::Understood>) {
          chips = kind.chips;
        } else if constexpr (std::is_same_v<K, ApplyKind::Discovered>) {
          discovery = Discovery{kind.count, kind.sample};
        } else if constexpr (std::is_same_v<K, ApplyKind::ModelCallStarted>) {
          ++modelCalls;
        } else if constexpr (std::is_same_v<K, ApplyKind::ModelCallFinished>) {
          // Only the stage counts it.
        } else if constexpr (std::is_same_v<K, ApplyKind::PlanProposed>) {
          approach = kind.approach;
          steps.clear();
          for (const auto& planned : kind.steps) steps.emplace_back(planned);
        } else if constexpr (std::is_same_v<K, ApplyKind::PlanRevised>) {
          revisions.push_back(kind.reason);
          steps = revisePlan(steps, kind.steps);
        } else if constexpr (std::is_same_v<K, ApplyKind::ApprovalRequested>) {
          Question question{kind.request, Question::Waiting{}, kind.request.step};
          if (!question.stepIndex) {
            const auto pending = std::find_if(steps.begin(), steps.end(),
                                              [](const Step& step) { return step.state == StepState::pending; });
            if (pending != steps.end()) question.stepIndex = pending->index;
          }
          questions.push_back(std::move(question));
        } else if constexpr (std::is_same_v<K, ApplyKind::ApprovalResolved>) {
          const auto question = std::find_if(questions.begin(), questions.end(),
                                             [&](const Question& asked) { return asked.request.id == kind.id; });
          if (question == questions.end()) return;
          if (kind.granted) {
            question->answer = Question::Granted{};
          } else {
            question->answer = Question::Denied{};
          }
          if (!question->stepIndex) return;
          if (auto* step = stepAt(*question->stepIndex)) {
            if (kind.granted) {
              step->wasApproved = true;
            } else {
              step->state = StepState::skipped;
              step->skipReason = "You said no";
            }
          }
        } else if constexpr (std::is_same_v<K, ApplyKind::StepStarted>) {
          auto position = stepIndex(kind.index);
          if (!position) {
            steps.emplace_back(PlanStep{kind.index, kind.tool, "", kind.summary, kind.tier});
            sortSteps();
            position = stepIndex(kind.index);
            if (!position) position = steps.size() - 1;
          }
          auto& step = steps[*position];
          step.tool = kind.tool;
          step.summary = kind.summary;
          step.tier = kind.tier;
          step.state = StepState::running;
          step.done.reset();
          step.total.reset();
          step.digest.reset();
          step.milliseconds.reset();
          step.skipReason.reset();
          step.changes.clear();
        } else if constexpr (std::is_same_v<K, ApplyKind::StepProgress>) {
          if (auto* step = stepAt(kind.index)) {
            step->done = kind.done;
            step->total = kind.total;
          }
        } else if constexpr (std::is_same_v<K, ApplyKind::StepFinished>) {
          if (auto* step = stepAt(kind.index)) {
            step->state = kind.ok ? StepState::done : StepState::failed;
            step->digest = kind.digest;
            step->changes = kind.changes;
            step->milliseconds = kind.milliseconds;
            if (kind.ok && step->total) step->done = step->total;
          }
        } else if constexpr (std::is_same_v<K, ApplyKind::StepSkipped>) {
          if (auto* step = stepAt(kind.index)) {
            step->state = StepState::skipped;
            step->skipReason = kind.reason;
          }
        } else if constexpr (std::is_same_v<K, ApplyKind::RichResult>) {
          const auto entry = std::find_if(shown.begin(), shown.end(),
                                          [&](const Shown& earlier) { return earlier.step == kind.index; });
          if (entry != shown.end()) {
            entry->result = kind.result;
          } else {
            shown.push_back(Shown{kind.index, kind.result});
          }
        } else if constexpr (std::is_same_v<K, ApplyKind::DoorRefused>) {
          refusals.push_back(Refusal{kind.rule, kind.detail});
        } else if constexpr (std::is_same_v<K, ApplyKind::RepairApplied>) {
          repairs.push_back(kind.note);
        } else if constexpr (std::is_same_v<K, ApplyKind::Verified>) {
          checks.push_back(Check{kind.check, kind.passed});
        } else if constexpr (std::is_same_v<K, ApplyKind::Egress>) {
          const bool known = std::any_of(egress.begin(), egress.end(),
                                         [&](const LedgerEntry& entry) { return entry.id == kind.entry.id; });
          if (!known) egress.push_back(kind.entry);
        } else if constexpr (std::is_same_v<K, ApplyKind::AnswerDelta>) {
          answer += kind.text;
        } else if constexpr (std::is_same_v<K, ApplyKind::RunFinished>) {
          finish(kind.receipt, event.at);
        } else if constexpr (std::is_same_v<K, ApplyKind::Undone>) {
          undone(kind.changes);
        }
      },
      event.kind.value);
}

void RunState::finish(const Receipt& ending, Date at) {
  receipt = ending;
  finishedAt = at;
  phase = Phase::done;
  isStopping = false;
  closeOut(ending.outcome != Outcome::answered && ending.outcome != Outcome::completed);
}

void RunState::closeOut(bool stoppedShort) {
  for (auto& question : questions) {
    if (question.isWaiting() || std::holds_alternative<Question::Sending>(question.answer)) {
      question.answer = Question::Withdrawn{};
    }
  }
  for (auto& step : steps) {
    if (step.state == StepState::running) {
      step.state = stoppedShort ? StepState::failed : StepState::done;
    } else if (step.state == StepState::pending) {
      step.state = StepState::skipped;
    }
  }
}

std::vector<RunState::Step> RunState::revisePlan(const std::vector<Step>& current,
                                                 const std::vector<PlanStep>& revised) {
  std::vector<Step> steps;
  bool stillMatching = true;
  for (const auto& planned : revised) {
    if (stillMatching) {
      const auto kept = std::find_if(current.begin(), current.end(),
                                     [&](const Step& step) { return step.index == planned.index; });
      if (kept != current.end() && kept->tool == planned.tool &&
          (kept->state == StepState::done || kept->state == StepState::skipped)) {
        steps.push_back(*kept);
        continue;
      }
      stillMatching = false;
    }
    steps.emplace_back(planned);
  }
  return steps;
}

void RunState::sortSteps() {
  std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.index < b.index; });
}

std::vector<Change> RunState::mergeChanges(const std::vector<Change>& added, std::vector<Change> base) {
  std::set<UUID> known;
  for (const auto& change : base) known.insert(change.id);
  for (const auto& change : added) {
    if (known.insert(change.id).second) base.push_back(change);
  }
  return base;
}

}  // namespace ostrin
