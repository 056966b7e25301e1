#pragma once
// How a planned run ends: the failure it holds for its report, and the one
// row of outcome and text that what the run did, changed and failed at leads
// to: a finished sentence for the person, or an instruction for the model
// that writes the final message.

#include "OstrinEngine/TaskRun/StepRecord.hpp"
#include "OstrinSpec/Tools/Change.hpp"
#include "OstrinSpec/Runs/Outcome.hpp"
#include "OstrinSpec/Tools/RiskTier.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {
class Tool;
}

namespace ostrin::engine {

// The failure a planned run holds for its report; a newer one replaces it.
struct PendingFailure {
  std::string message;
  std::optional<ToolFailure::Kind> kind;
  // The tier and name of the step's tool.
  RiskTier tier = RiskTier::read;
  std::string tool;

  bool operator==(const PendingFailure&) const = default;
};

// What the report's choice rests on.
struct ReportFacts {
  // The text of a read-back of the run's changes that did not pass.
  std::optional<std::string> failedCheck = std::nullopt;
  std::optional<PendingFailure> failure = std::nullopt;
  bool changed = false;
  bool hasUncheckedChanges = false;
  std::int64_t executed = 0;
  std::int64_t successes = 0;
  // The route's intent is one that changes things.
  bool acting = false;
  std::string domain = {};
  // A successful look-up found something.
  bool foundByLookUp = false;
  // The run's steps; when every one was skipped, the report says why.
  std::vector<StepRecord> records = {};
};

struct ReportChoice {
  Outcome outcome = Outcome::answered;
  // A sentence for the person, or an instruction for the final message. A
  // run that failed or could not act is told by this sentence alone: a
  // model's wording could claim what did not happen.
  std::string text;

  bool operator==(const ReportChoice&) const = default;
};

ReportChoice reportChoice(const ReportFacts& facts);

// Intents of requests that are expected to change something.
bool isActingIntent(std::string_view intent);

// Every tool is of tier read; true for none.
bool allReadOnly(const std::vector<std::shared_ptr<Tool>>& tools);
// Every change deleted something for good; true for none.
bool allDeletions(const std::vector<Change>& changes);
// The records of steps that ran and were not look-ups.
std::vector<StepRecord> carriedOutSteps(const std::vector<StepRecord>& records);

}  // namespace ostrin::engine
