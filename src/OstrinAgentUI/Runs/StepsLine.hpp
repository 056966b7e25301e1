#pragma once
// The one line at the top of every run card that says where the run stands:
// while it works, its glyph, a short text and a count of a group's steps;
// once it has ended, how many steps it took and the title of its undo.

#include "OstrinAgentUI/Runs/StepGlyph.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {

struct RunState;
struct StepGroup;

struct StepsLine {
  struct State {
    StepGlyph::Kind glyph;
    std::string text;
    // Steps done of the running group, present only with total.
    std::optional<std::int64_t> done;
    std::optional<std::int64_t> total;
    bool finished = false;
    // The run's step groups.
    std::int64_t steps = 0;
    std::optional<std::string> undoTitle;

    // appName is the program's display name, which the summary of an ended run may give.
    State(const RunState& run, const std::vector<StepGroup>& groups, std::string_view appName);

    bool operator==(const State&) const = default;
  };
};

}  // namespace ostrin
