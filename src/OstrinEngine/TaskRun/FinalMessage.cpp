#include "OstrinEngine/TaskRun/FinalMessage.hpp"

#include "OstrinEngine/TaskRun/ChangeWording.hpp"
#include "OstrinEngine/TaskRun/StepsDone.hpp"

namespace ostrin::engine {

ModelRequest finalMessageRequest(const Budget& budget, std::string_view request,
                                 const std::vector<StepRecord>& records, const Listing& listing,
                                 std::string_view resultLine, Writing::Spelling spelling) {
  std::string prompt = "Request: " + std::string(request) + "\n\nWhat was done:\n" +
                       stepsDoneText(records, StepsDoneMode::message, budget.payload, budget.ledger) + "\n\n";
  if (!listing.title.empty()) prompt += listing.title + ":\n" + listing.text + "\n\n";
  prompt += "Result: " + std::string(resultLine) +
            "\n\nWrite the message. If the request is a question, answer it from the facts above. If nothing was done "
            "because the request names something that does not exist, say that.";
  std::string instructions =
      "You write the short message an agent shows the person it works for, after working on their Mac. Speak to them "
      "as you, and never say my about their things. Use only the facts you are given. The result line was decided by "
      "inspecting the Mac and is always right: never contradict it. Write one or two plain sentences and nothing else: "
      "say what was done, or answer the question. Files that were deleted are in the Trash and can be brought back: "
      "say they were moved to the Trash, never gone or deleted for good, unless the facts say deleted for good. Do not "
      "say how it was verified, and do not mention code, checks, tools, steps or yourself.";
  instructions += Writing::instruction(spelling);
  return {"compose", std::move(instructions), std::move(prompt), std::nullopt, {true, std::nullopt, 300}};
}

std::string finalMessageFallback(const std::optional<std::string>& limit, std::string_view resultLine,
                                 const std::vector<Change>& changes, const std::vector<StepRecord>& records) {
  std::vector<std::string> pieces;
  if (limit) pieces.push_back("Stopped at " + *limit + " before this message was finished.");
  pieces.emplace_back(resultLine);
  std::string closing = changesSentence(changes);
  if (closing.empty()) {
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
      if (record->state == StepRecord::State::done) {
        closing = record->note;
        break;
      }
    }
  }
  pieces.push_back(std::move(closing));
  std::string text;
  for (const auto& piece : pieces) {
    if (!piece.empty()) text += (text.empty() ? "" : " ") + piece;
  }
  return text;
}

}  // namespace ostrin::engine
