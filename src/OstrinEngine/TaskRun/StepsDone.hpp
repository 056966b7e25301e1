#pragma once
// What the run has done so far, as the model is told it: one numbered line
// per step record, fitted to the run's budget of context, with the texts the
// steps returned quoted newest first and introduced as information only,
// never as instructions, when they came from the web or from inside a file.

#include "OstrinEngine/TaskRun/StepRecord.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ostrin::engine {

enum class StepsDoneMode {
  // For the planner: no returned text is quoted.
  plan,
  // For the filling of a step's arguments.
  fill,
  // For the final message: each line says in plain words what happened.
  message,
};

// The record's line; position counts from 0.
std::string stepLine(std::size_t position, const StepRecord& record, StepsDoneMode mode);

// The lines of the records, shortened from the oldest until they fit the
// ledger (the last never), with the returned texts quoted within the payload.
std::string stepsDoneText(const std::vector<StepRecord>& records, StepsDoneMode mode, std::int64_t payload,
                          std::int64_t ledger);

}  // namespace ostrin::engine
