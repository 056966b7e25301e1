#pragma once
// What the card of one run shows, section by section, worked out from the
// run's state alone: the steps line, the question waiting for the person,
// the answer, the follow-up offer, the undone line and the list of changes.

#include "OstrinAgentUI/Runs/StepsLine.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {

struct RunState;

struct RunCard {
  struct Question {
    std::string id;
    std::string title;
    std::optional<std::string> symbol;
    std::string note;
    std::string confirmLabel;
    std::string declineLabel;
    std::optional<std::string> reason;
    std::optional<std::string> payload;
    // What would change, one summary each.
    std::vector<std::string> changes;
    bool operator==(const Question&) const = default;
  };

  StepsLine::State line;
  bool working = false;
  std::optional<Question> question;
  // The answer text, or the summaries of settings put back in its place.
  std::optional<std::string> answer;
  // Drawn in the secondary colour once the run was put back.
  bool answerQuiet = false;
  std::optional<std::string> offerTitle;
  std::optional<std::string> undoneLine;
  // The change list: shown only when it says more than the title.
  std::vector<std::string> changes;
  std::vector<bool> changesPutBack;

  // isLastTurn: the run is the thread's last, or the thread is empty.
  RunCard(const RunState& run, bool isLastTurn, std::string_view appName);

  static std::optional<std::string> undoneLineOf(const RunState& run);
  static bool listsChanges(const RunState& run, std::string_view appName);

  bool operator==(const RunCard&) const = default;
};

}  // namespace ostrin
