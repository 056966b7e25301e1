#pragma once
// The wording of a run once it has stopped: its title, detail line, the look
// of its finished card, the title of its put-back button and what left the
// computer, with the sentences they are made of. Computed, never stored.

#include "OstrinAgentUI/Runs/RunState.hpp"
#include "OstrinAgentUI/Runs/StepState.hpp"
#include "OstrinSpec/Tools/Change.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {

struct RunSummary {
  struct Words {
    std::string singular;
    std::string plural;
    std::string verb;
    bool operator==(const Words&) const = default;
  };

  std::string title;
  std::string detail;
  DoneView::Outcome outcome = DoneView::Outcome::done;
  std::optional<std::string> undoTitle;
  std::string egress;

  // appName is the program's display name, which some titles give.
  RunSummary(const RunState& run, std::string_view appName);

  static std::optional<std::string> changesLine(const std::vector<Change>& changes);
  static std::string egressLine(std::int64_t requests);
  static std::optional<std::string> undoLine(const RunState::UndoState& undo);
  static Words kindWords(Change::Kind kind);
  // Words for changes that all refer to items of one known kind.
  static std::optional<Words> itemWords(Change::Kind kind, const std::vector<Change>& changes);

  bool operator==(const RunSummary&) const = default;
};

}  // namespace ostrin
