#include "OstrinDesign/Surfaces/PromptBar.hpp"

#include "OstrinDesign/Style/OstrinFormat.hpp"

namespace ostrin::PromptBar {
namespace {

bool isPromptBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The length of a Unicode blank or line break a paste can bring along at the
// start of the text, or 0.
std::size_t wideBlankAt(std::string_view text) {
  for (const std::string_view blank : {"\u00A0", "\u2028", "\u2029", "\u0085", "\u202F", "\u3000"}) {
    if (text.substr(0, blank.size()) == blank) return blank.size();
  }
  return 0;
}

bool holdsMoreThanBlanks(std::string_view words) {
  while (!words.empty()) {
    if (isPromptBlank(words.front())) {
      words.remove_prefix(1);
    } else if (const auto length = wideBlankAt(words)) {
      words.remove_prefix(length);
    } else {
      return true;
    }
  }
  return false;
}

}  // namespace

Measures measures(Size size) {
  switch (size) {
    case Size::regular: return {12, 18, 56, 20, true, 40, 20};
    case Size::compact: return {8, 14, 40, 15, false, 24, 15};
  }
  return {};
}

bool canSend(std::string_view words, std::optional<AgentAvailability> unavailable) {
  return !unavailable && holdsMoreThanBlanks(words);
}

std::string shownPlaceholder(std::string_view placeholder, std::optional<AgentAvailability> unavailable,
                             std::optional<int> attachedFiles) {
  if (unavailable) return message(*unavailable);
  if (attachedFiles && *attachedFiles == 1) return "Ask about this file";
  if (attachedFiles && *attachedFiles > 1) return "Ask about these " + OstrinFormat::number(*attachedFiles) + " files";
  return std::string(placeholder);
}

Action submit(bool isRunning, std::string_view words, std::optional<AgentAvailability> unavailable) {
  if (isRunning) return Action::none;
  return canSend(words, unavailable) ? Action::send : Action::none;
}

Action press(bool isRunning, std::string_view words, std::optional<AgentAvailability> unavailable) {
  if (isRunning) return Action::stop;
  return canSend(words, unavailable) ? Action::send : Action::none;
}

bool buttonEnabled(bool isRunning, std::string_view words, std::optional<AgentAvailability> unavailable) {
  return press(isRunning, words, unavailable) != Action::none;
}

std::string buttonHelp(bool isRunning) {
  return isRunning ? "Stop (Ctrl+.)" : "Send";
}

}  // namespace ostrin::PromptBar
