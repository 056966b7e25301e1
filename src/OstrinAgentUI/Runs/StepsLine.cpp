#include "OstrinAgentUI/Runs/StepsLine.hpp"

#include "OstrinAgentUI/Runs/RunState.hpp"
#include "OstrinAgentUI/Runs/RunSummary.hpp"
#include "OstrinAgentUI/Runs/RunWords.hpp"
#include "OstrinAgentUI/Runs/StepGroup.hpp"

#include <algorithm>

namespace ostrin {

namespace {

using LineCase = StepGlyph::Case;

std::string lineTitleOf(const StepGroup& group) {
  return group.state() == StepState::pending ? group.plannedTitle() : group.title();
}

}  // namespace

StepsLine::State::State(const RunState& run, const std::vector<StepGroup>& groups, std::string_view appName)
    : finished(run.hasEnded()), steps(static_cast<std::int64_t>(groups.size())) {
  using Undo = RunState::UndoState;
  if (finished) {
    const RunSummary summary(run, appName);
    undoTitle = summary.undoTitle;
    const auto finishedLine = [&](LineCase glyphCase, std::string words) {
      glyph = StepGlyph::Kind{glyphCase};
      text = std::move(words);
    };
    if (run.undo.is<Undo::Restored>() || run.undo.is<Undo::PartlyRestored>()) {
      finishedLine(LineCase::putBack, summary.title);
    } else if (!run.receipt) {
      finishedLine(LineCase::failed, summary.title);
    } else {
      switch (run.receipt->outcome) {
        case Outcome::completed:
          if (!run.receipt->changes.empty()) {
            finishedLine(LineCase::done, summary.title);
          } else {
            finishedLine(LineCase::howItWasDone, "How it was done");
          }
          break;
        case Outcome::partial:
          finishedLine(LineCase::skipped, summary.title);
          break;
        case Outcome::failed:
          finishedLine(LineCase::failed, summary.title);
          break;
        case Outcome::answered:
        case Outcome::declined:
        case Outcome::unable:
        case Outcome::cancelled:
        case Outcome::asked:
          finishedLine(LineCase::howItWasDone, "How it was done");
          break;
      }
    }
    return;
  }

  const auto* question = run.waitingQuestion();
  if (groups.empty()) {
    glyph = StepGlyph::Kind{question ? LineCase::asking : LineCase::running};
    if (run.isStopping) {
      text = "Stopping";
    } else if (question) {
      text = "Waiting for you";
    } else if (run.phase == Phase::compose) {
      text = run.answer.empty() ? "Writing the answer" : "Answering";
    } else if (!run.discovery) {
      text = "Understanding your request";
    } else {
      text = "Looking at what is there";
    }
    return;
  }

  if (question) {
    auto group = groups.end();
    if (question->stepIndex) {
      group = std::find_if(groups.begin(), groups.end(), [&](const StepGroup& candidate) {
        return std::any_of(candidate.steps.begin(), candidate.steps.end(),
                           [&](const RunState::Step& step) { return step.index == *question->stepIndex; });
      });
    }
    if (group == groups.end()) group = groups.end() - 1;
    glyph = StepGlyph::Kind{LineCase::asking};
    text = lineTitleOf(*group);
    return;
  }
  const auto running = std::find_if(groups.begin(), groups.end(),
                                    [](const StepGroup& group) { return group.state() == StepState::running; });
  if (running != groups.end()) {
    glyph = StepGlyph::Kind{LineCase::running};
    text = StepWords::progressive(running->title());
    if (const auto progress = running->progress(); progress && progress->second >= 2) {
      total = progress->second;
      done = std::min(progress->first, progress->second);
    }
    return;
  }
  const auto pending = std::find_if(groups.begin(), groups.end(),
                                    [](const StepGroup& group) { return group.state() == StepState::pending; });
  if (pending != groups.end()) {
    const bool quiet = std::any_of(groups.begin(), groups.end(),
                                   [](const StepGroup& group) { return group.state() != StepState::pending; });
    glyph = StepGlyph::Kind::numbered(pending - groups.begin() + 1, quiet);
    text = pending->plannedTitle();
    return;
  }
  const auto& last = groups.back();
  switch (last.state()) {
    case StepState::failed:
      glyph = StepGlyph::Kind{LineCase::failed};
      break;
    case StepState::skipped:
      glyph = StepGlyph::Kind{LineCase::skipped};
      break;
    case StepState::pending:
    case StepState::running:
    case StepState::done:
      glyph = StepGlyph::Kind{LineCase::done};
      break;
  }
  text = last.title();
}

}  // namespace ostrin
