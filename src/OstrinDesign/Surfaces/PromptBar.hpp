#pragma once
// The rules of the prompt bar where a request begins: when words may be
// sent, which placeholder the empty field shows, what Return and the send
// button do, and the bar's measures in its two sizes. The owner keeps the
// words and attached files and decides what sending means; the bar only
// decides whether it may.

#include "OstrinSpec/Runs/AgentAvailability.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace ostrin::PromptBar {

enum class Size { regular, compact };

struct Measures {
  double spacing = 0;        // between the field and the send button
  double padding = 0;        // inside the field, left and right
  double height = 0;         // of the field
  double fontSize = 0;       // of the words
  bool showsOrb = false;     // at the start of the field
  double buttonSize = 0;     // the send button's circle
  double symbolSize = 0;     // the send button's symbol
};
Measures measures(Size size);

// Words may be sent while the agent can run and they hold more than blanks
// and line breaks.
bool canSend(std::string_view words, std::optional<AgentAvailability> unavailable);

// The unavailable agent's sentence, else the attached files' prompt, else
// the owner's placeholder. No attachments given means the owner takes none.
std::string shownPlaceholder(std::string_view placeholder, std::optional<AgentAvailability> unavailable,
                             std::optional<int> attachedFiles);

enum class Action { none, send, stop };
// Return in the field: nothing while a request runs, else send when it may.
Action submit(bool isRunning, std::string_view words, std::optional<AgentAvailability> unavailable);
// The send button: stop while a request runs, else send when it may.
Action press(bool isRunning, std::string_view words, std::optional<AgentAvailability> unavailable);
// The send button is disabled only when it would do nothing.
bool buttonEnabled(bool isRunning, std::string_view words, std::optional<AgentAvailability> unavailable);
// "Stop (Ctrl+.)" while running, else "Send".
std::string buttonHelp(bool isRunning);

}  // namespace ostrin::PromptBar
