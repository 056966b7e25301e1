#pragma once
// The interface's picture of one run of the agent: a plain value rebuilt from
// the run's events, each applied once in sequence order, with what the views
// derive from it and the marks the run model makes before the engine confirms
// an answer, a stop or a put-back.

#include "OstrinAgentUI/Runs/StepState.hpp"
#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Coding/UUID.hpp"
#include "OstrinSpec/Files/DuplicateGroup.hpp"
#include "OstrinSpec/Network/LedgerEntry.hpp"
#include "OstrinSpec/Runs/ApprovalRequest.hpp"
#include "OstrinSpec/Runs/Chip.hpp"
#include "OstrinSpec/Runs/DecisionRecord.hpp"
#include "OstrinSpec/Runs/Phase.hpp"
#include "OstrinSpec/Runs/PlanStep.hpp"
#include "OstrinSpec/Runs/Receipt.hpp"
#include "OstrinSpec/Runs/StageState.hpp"
#include "OstrinSpec/Tools/Change.hpp"
#include "OstrinSpec/Tools/RichResult.hpp"
#include "OstrinSpec/Tools/RiskTier.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ostrin {

struct EngineEvent;

struct RunState {
  // One plan step as shown, addressed by its plan index, never by position.
  struct Step {
    std::int64_t index = 0;
    std::string tool;
    // Empty for a step that started without being planned.
    std::string domain;
    // The planned sentence; for an unplanned step the summary it started with.
    std::string sentence;
    std::optional<std::string> summary;
    RiskTier tier = RiskTier::read;
    StepState state = StepState::pending;
    std::optional<std::int64_t> done;
    std::optional<std::int64_t> total;
    std::optional<std::string> digest;
    std::vector<Change> changes;
    std::optional<std::int64_t> milliseconds;
    std::optional<std::string> skipReason;
    // The person granted an approval for this step.
    bool wasApproved = false;

    Step() = default;
    explicit Step(const PlanStep& planned);

    bool operator==(const Step&) const = default;
  };

  struct Question {
    struct Waiting {
      bool operator==(const Waiting&) const = default;
    };
    // Answered here; the answer is on its way to the engine.
    struct Sending {
      bool granted = false;
      bool operator==(const Sending&) const = default;
    };
    struct Granted {
      bool operator==(const Granted&) const = default;
    };
    struct Denied {
      bool operator==(const Denied&) const = default;
    };
    // The run ended before an answer was confirmed.
    struct Withdrawn {
      bool operator==(const Withdrawn&) const = default;
    };
    using Answer = std::variant<Waiting, Sending, Granted, Denied, Withdrawn>;

    ApprovalRequest request;
    Answer answer = Waiting{};
    // The plan index of the step the question is about.
    std::optional<std::int64_t> stepIndex;

    bool isWaiting() const { return std::holds_alternative<Waiting>(answer); }

    bool operator==(const Question&) const = default;
  };

  struct Discovery {
    std::int64_t count = 0;
    std::vector<std::string> sample;
    bool operator==(const Discovery&) const = default;
  };

  struct Check {
    std::string text;
    bool passed = false;
    bool operator==(const Check&) const = default;
  };

  struct Refusal {
    std::string rule;
    std::string detail;
    bool operator==(const Refusal&) const = default;
  };

  struct UndoState {
    struct NotAsked {
      bool operator==(const NotAsked&) const = default;
    };
    struct Working {
      bool operator==(const Working&) const = default;
    };
    struct Restored {
      std::vector<Change> changes;
      bool operator==(const Restored&) const = default;
    };
    struct NothingToPutBack {
      bool operator==(const NothingToPutBack&) const = default;
    };
    struct PartlyRestored {
      std::vector<Change> changes;
      std::string message;
      bool operator==(const PartlyRestored&) const = default;
    };
    struct Failed {
      std::string message;
      bool operator==(const Failed&) const = default;
    };
    std::variant<NotAsked, Working, Restored, NothingToPutBack, PartlyRestored, Failed> value;

    template <class Case>
    const Case* as() const {
      return std::get_if<Case>(&value);
    }
    template <class Case>
    bool is() const {
      return std::holds_alternative<Case>(value);
    }
    bool operator==(const UndoState&) const = default;
  };

  // A rich result, at most one per step.
  struct Shown {
    std::int64_t step = 0;
    RichResult result;
    bool operator==(const Shown&) const = default;
  };

  enum class Moment { understanding, planning, working, asking, answering, finished };

  UUID id;
  std::string request;
  Date startedAt;
  std::vector<DuplicateGroup> duplicates;
  std::optional<std::string> routine;
  std::optional<std::string> shortcut;
  std::optional<std::string> page;
  // The files handed over with the request, as paths. Kept apart from the
  // request text so that no line of what was typed is ever read as a path.
  std::vector<std::string> files;
  Phase phase = Phase::intake;
  StageState stage;
  std::vector<Chip> chips;
  std::vector<DecisionRecord> decisions;
  std::optional<Discovery> discovery;
  std::optional<std::string> approach;
  std::vector<Step> steps;
  std::vector<Shown> shown;
  std::vector<std::string> revisions;
  std::vector<Question> questions;
  std::vector<Refusal> refusals;
  std::vector<std::string> repairs;
  std::vector<Check> checks;
  std::vector<LedgerEntry> egress;
  std::int64_t modelCalls = 0;
  std::string answer;
  std::optional<Receipt> receipt;
  std::optional<Date> finishedAt;
  UndoState undo;
  bool isStopping = false;
  bool endedWithoutReceipt = false;
  std::vector<Change> putBackBefore;
  std::int64_t lastSeq = -1;

  RunState() = default;
  RunState(UUID id, std::string request, Date startedAt, std::vector<DuplicateGroup> duplicates = {},
           std::optional<std::string> routine = std::nullopt, std::optional<std::string> shortcut = std::nullopt,
           std::optional<std::string> page = std::nullopt);

  // Events of another run, repeated and stale events change nothing.
  void apply(const EngineEvent& event);

  bool hasEnded() const { return receipt.has_value() || endedWithoutReceipt; }
  // The receipt's changes once there is one; until then every step's.
  std::vector<Change> allChanges() const;
  // The last question still waiting for the person.
  const Question* waitingQuestion() const;
  const Step* runningStep() const;
  bool canPutBack() const;
  StageState::Activity activity() const;
  Moment moment() const;
  bool isPutBack(const Change& change) const;
  // The restored summaries of a run that only changed settings, once every
  // one of them is back; none otherwise.
  std::optional<std::vector<std::string>> settingsPutBack() const;
  // The position in steps of the first step with this plan index.
  std::optional<std::size_t> stepIndex(std::int64_t index) const;
  // The changes put back so far, as the undo state tells.
  std::vector<Change> restoredSoFar() const;

  void markSending(const UUID& approval, bool granted);
  void markStopping();
  // Records the start of a put-back: what earlier attempts restored is kept.
  void markPuttingBack();
  void undone(const std::vector<Change>& changes);
  void undoIncomplete(const std::vector<Change>& restored, const std::string& message);
  void undoFailed(const std::string& message);
  void endWithoutReceipt();

  void finish(const Receipt& receipt, Date at);
  void closeOut(bool stoppedShort);
  static std::vector<Step> revisePlan(const std::vector<Step>& current, const std::vector<PlanStep>& revised);
  void sortSteps();
  // base followed by each new change whose id it does not hold yet.
  static std::vector<Change> mergeChanges(const std::vector<Change>& added, std::vector<Change> base);

  bool operator==(const RunState&) const = default;
};

}  // namespace ostrin
