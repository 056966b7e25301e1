#pragma once
// Neighbouring steps of one tool shown as one row: its state, its title before
// and after it starts, its progress and its one-line detail.

#include "OstrinAgentUI/Runs/RunState.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ostrin {

struct StepGroup {
  // In run order; never empty.
  std::vector<RunState::Step> steps;

  // The run's steps cut where the tool changes.
  static std::vector<StepGroup> groups(const std::vector<RunState::Step>& steps);

  // The first step's plan index.
  std::int64_t id() const { return steps.front().index; }
  std::int64_t doneCount() const;
  StepState state() const;
  // For a group that has started.
  std::string title() const;
  // For a group still pending.
  std::string plannedTitle() const;
  // Done and total, when the group shows progress.
  std::optional<std::pair<std::int64_t, std::int64_t>> progress() const;
  std::string detail() const;

  bool operator==(const StepGroup&) const = default;
};

}  // namespace ostrin
