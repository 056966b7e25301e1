#include "OstrinEngine/TaskRun/TaskReport.hpp"

#include "OstrinSpec/Tools/Tool.hpp"

#include <algorithm>

namespace ostrin::engine {

bool isActingIntent(std::string_view intent) {
  for (std::string_view acting :
       {"organize_files", "create_or_edit_document", "control_app", "change_setting", "balance_load"}) {
    if (intent == acting) return true;
  }
  return false;
}

namespace {

// Why the steps were not run, one sentence each for up to three of them, when
// every step was skipped; empty otherwise.
std::string skippedReasons(const std::vector<StepRecord>& records) {
  const bool allSkipped = !records.empty() && std::all_of(records.begin(), records.end(), [](const StepRecord& record) {
    return record.state == StepRecord::State::skipped;
  });
  if (!allSkipped) return {};
  std::vector<std::string> reasons;
  for (const auto& record : records) {
    const std::string tool = record.call.substr(0, record.call.find('('));
    std::string reason = tool + " was not run: " + record.note + ".";
    if (std::find(reasons.begin(), reasons.end(), reason) != reasons.end()) continue;
    reasons.push_back(std::move(reason));
    if (reasons.size() == 3) break;
  }
  std::string text;
  for (const auto& reason : reasons) text += " " + reason;
  return text;
}

}  // namespace

ReportChoice reportChoice(const ReportFacts& facts) {
  if (facts.failedCheck) return {Outcome::partial, "Something is not as it should be: " + *facts.failedCheck + "."};
  const std::string notDone = "Not done, and nothing was changed. The reason: ";
  const std::string someWorked = "Nothing was changed. Some steps worked and one did not: ";
  if (facts.failure) {
    const PendingFailure& failure = *facts.failure;
    if (facts.changed) return {Outcome::partial, "Only partly done. What stopped it: " + failure.message};
    if (failure.kind == ToolFailure::Kind::notFound) return {Outcome::unable, notDone + failure.message};
    const bool nothingWorked = facts.successes == 0 || facts.acting;
    if (failure.kind == ToolFailure::Kind::unavailable) {
      if (nothingWorked) return {Outcome::unable, notDone + failure.message};
      return {Outcome::partial, someWorked + failure.message};
    }
    if (nothingWorked) return {Outcome::failed, notDone + failure.message};
    if (facts.domain == "web" && failure.tool == "read_page" && facts.foundByLookUp) {
      return {Outcome::answered,
              "Answer with what the lookups found that the request asks for, by name. The full page did not load (" +
                  failure.message +
                  "), so say in a few words at the end that this is from the article's opening; never say that "
                  "nothing was done."};
    }
    return {Outcome::partial, someWorked + failure.message};
  }
  if (facts.changed) {
    return {Outcome::completed, facts.hasUncheckedChanges ? "Done. Every step ran without error."
                                                          : "Done. Every change was inspected and is in place."};
  }
  if (facts.acting) {
    if (facts.executed > 0) {
      return {Outcome::unable, "Nothing was changed: the steps that ran only looked, and found nothing to act on."};
    }
    return {Outcome::unable, "Nothing was done and nothing was changed: no step could carry out the request." +
                                 skippedReasons(facts.records)};
  }
  if (facts.executed == 0) return {Outcome::answered, "Nothing was changed. No tool was needed."};
  if (facts.domain == "web") {
    return {Outcome::answered, "Answer with what the lookups found that the request asks for, by name."};
  }
  return {Outcome::answered,
          "Answer with what the steps found that the request asks for, with its figures; the steps only looked."};
}

bool allReadOnly(const std::vector<std::shared_ptr<Tool>>& tools) {
  return std::all_of(tools.begin(), tools.end(), [](const auto& tool) { return tool->spec().tier == RiskTier::read; });
}

bool allDeletions(const std::vector<Change>& changes) {
  return std::all_of(changes.begin(), changes.end(),
                     [](const Change& change) { return change.kind == Change::Kind::deleted; });
}

std::vector<StepRecord> carriedOutSteps(const std::vector<StepRecord>& records) {
  std::vector<StepRecord> carried;
  for (const auto& record : records) {
    if (record.state == StepRecord::State::done && !record.isLook) carried.push_back(record);
  }
  return carried;
}

}  // namespace ostrin::engine
