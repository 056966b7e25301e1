#pragma once
// One event of one run: what the engine did, when, and which of its lanes did
// it. The interface builds its whole view of a run from these, applying each
// once by its id. Events live in memory only.

#include "OstrinSpec/Runs/ApprovalRequest.hpp"
#include "OstrinSpec/Tools/Change.hpp"
#include "OstrinSpec/Runs/Chip.hpp"
#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Runs/DecisionRecord.hpp"
#include "OstrinSpec/Runs/Lane.hpp"
#include "OstrinSpec/Network/LedgerEntry.hpp"
#include "OstrinSpec/Runs/Phase.hpp"
#include "OstrinSpec/Runs/PlanStep.hpp"
#include "OstrinSpec/Runs/Receipt.hpp"
#include "OstrinSpec/Tools/RichResult.hpp"
#include "OstrinSpec/Tools/RiskTier.hpp"
#include "OstrinSpec/Coding/UUID.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace ostrin {

struct EngineEvent {
  struct Kind {
    struct RunStarted {
      std::string request;
      bool operator==(const RunStarted&) const = default;
    };
    struct PhaseEntered {
      Phase phase = Phase::intake;
      bool operator==(const PhaseEntered&) const = default;
    };
    // A typed question settled by a rule or by the model.
    struct Decided {
      DecisionRecord record;
      bool operator==(const Decided&) const = default;
    };
    // What the request was read to mean.
    struct Understood {
      std::vector<Chip> chips;
      bool operator==(const Understood&) const = default;
    };
    // How many items were found, with a few of them.
    struct Discovered {
      std::int64_t count = 0;
      std::vector<std::string> sample;
      bool operator==(const Discovered&) const = default;
    };
    struct ModelCallStarted {
      std::string purpose;
      // The prompt's size.
      std::int64_t inputTokens = 0;
      bool operator==(const ModelCallStarted&) const = default;
    };
    struct ModelCallFinished {
      std::string purpose;
      std::int64_t outputTokens = 0;
      std::int64_t milliseconds = 0;
      bool operator==(const ModelCallFinished&) const = default;
    };
    struct PlanProposed {
      std::string approach;
      std::vector<PlanStep> steps;
      bool operator==(const PlanProposed&) const = default;
    };
    // The plan was replaced by steps, for reason.
    struct PlanRevised {
      std::vector<PlanStep> steps;
      std::string reason;
      bool operator==(const PlanRevised&) const = default;
    };
    // The run waits for the person's answer to request.
    struct ApprovalRequested {
      ApprovalRequest request;
      bool operator==(const ApprovalRequested&) const = default;
    };
    // The approval request with this id was answered.
    struct ApprovalResolved {
      UUID id;
      bool granted = false;
      bool operator==(const ApprovalResolved&) const = default;
    };
    struct StepStarted {
      std::int64_t index = 0;
      // The name of the tool the step calls.
      std::string tool;
      std::string summary;
      RiskTier tier = RiskTier::read;
      bool operator==(const StepStarted&) const = default;
    };
    // A long step's progress: done of total.
    struct StepProgress {
      std::int64_t index = 0;
      std::int64_t done = 0;
      std::int64_t total = 0;
      bool operator==(const StepProgress&) const = default;
    };
    struct StepFinished {
      std::int64_t index = 0;
      bool ok = false;
      // The step's short result.
      std::string digest;
      std::vector<Change> changes;
      std::int64_t milliseconds = 0;
      bool operator==(const StepFinished&) const = default;
    };
    // A step that was not carried out, and why.
    struct StepSkipped {
      std::int64_t index = 0;
      std::string reason;
      bool operator==(const StepSkipped&) const = default;
    };
    // A card payload produced by the step at index.
    struct RichResult {
      std::int64_t index = 0;
      ::ostrin::RichResult result;
      bool operator==(const RichResult&) const = default;
    };
    // The path door refused an action under rule.
    struct DoorRefused {
      std::string rule;
      std::string detail;
      bool operator==(const DoorRefused&) const = default;
    };
    // The engine repaired a step or an argument; note says how.
    struct RepairApplied {
      std::string note;
      bool operator==(const RepairApplied&) const = default;
    };
    struct Verified {
      std::string check;
      bool passed = false;
      bool operator==(const Verified&) const = default;
    };
    // A request left the computer and was written to the network ledger.
    struct Egress {
      LedgerEntry entry;
      bool operator==(const Egress&) const = default;
    };
    // A further piece of the answer while it is being written.
    struct AnswerDelta {
      std::string text;
      bool operator==(const AnswerDelta&) const = default;
    };
    // The run ended; always its last event.
    struct RunFinished {
      Receipt receipt;
      bool operator==(const RunFinished&) const = default;
    };
    // Changes of a finished run were put back.
    struct Undone {
      std::vector<Change> changes;
      bool operator==(const Undone&) const = default;
    };

    std::variant<RunStarted, PhaseEntered, Decided, Understood, Discovered, ModelCallStarted, ModelCallFinished,
                 PlanProposed, PlanRevised, ApprovalRequested, ApprovalResolved, StepStarted, StepProgress,
                 StepFinished, StepSkipped, RichResult, DoorRefused, RepairApplied, Verified, Egress, AnswerDelta,
                 RunFinished, Undone>
        value;

    template <class Case>
    bool is() const {
      return std::holds_alternative<Case>(value);
    }
    template <class Case>
    const Case* as() const {
      return std::get_if<Case>(&value);
    }

    bool operator==(const Kind&) const = default;
  };

  UUID run;
  // The event's place in its run: 0 for the first, then without gaps.
  std::int64_t seq = 0;
  Date at;
  Lane lane = Lane::intake;
  Kind kind;

  // "<run id in upper case>-<seq>": the key under which the interface applies
  // each event once, whether it came from the run's stream or the engine-wide feed.
  std::string id() const;

  bool operator==(const EngineEvent&) const = default;
};

}  // namespace ostrin

template <>
struct std::hash<ostrin::EngineEvent::Kind> {
  std::size_t operator()(const ostrin::EngineEvent::Kind& value) const noexcept;
};
template <>
struct std::hash<ostrin::EngineEvent> {
  std::size_t operator()(const ostrin::EngineEvent& value) const noexcept;
};
