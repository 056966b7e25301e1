#include "OstrinAgentUI/Runs/RunCard.hpp"

#include "OstrinDesign/Style/OstrinFormat.hpp"
#include "OstrinAgentUI/Runs/RunState.hpp"
#include "OstrinAgentUI/Runs/RunSummary.hpp"
#include "OstrinAgentUI/Runs/RunWords.hpp"
#include "OstrinAgentUI/Runs/StepGroup.hpp"

#include <algorithm>
#include <cctype>

namespace ostrin {

namespace {

std::string cardTrimmed(std::string_view text, bool dots) {
  const auto trims = [&](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0 || (dots && c == '.'); };
  while (!text.empty() && trims(text.front())) text.remove_prefix(1);
  while (!text.empty() && trims(text.back())) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace

std::optional<std::string> RunCard::undoneLineOf(const RunState& run) {
  if (run.settingsPutBack()) return std::nullopt;
  const auto changes = run.allChanges();
  const auto restored = std::count_if(changes.begin(), changes.end(),
                                      [&](const Change& change) { return run.isPutBack(change); });
  if (restored == 0) return std::nullopt;
  if (restored == static_cast<std::ptrdiff_t>(changes.size())) {
    return "Undone since: everything this changed is back as it was.";
  }
  return "Undone in part since: " + OstrinFormat::count(restored, "item is", "items are") + " back as " +
         (restored == 1 ? "it was" : "they were") + ".";
}

bool RunCard::listsChanges(const RunState& run, std::string_view appName) {
  const auto changes = run.allChanges();
  if (changes.empty()) return false;
  if (std::any_of(run.shown.begin(), run.shown.end(),
                  [](const RunState::Shown& shown) { return shown.result.is<RichResult::Balance>(); })) {
    return false;
  }
  if (changes.size() > 1) return true;
  return cardTrimmed(changes.front().summary, true) != RunSummary(run, appName).title;
}

RunCard::RunCard(const RunState& run, bool isLastTurn, std::string_view appName)
    : line(run, StepGroup::groups(run.steps), appName), working(!run.hasEnded()) {
  if (const auto* waiting = run.waitingQuestion()) {
    const auto& request = waiting->request;
    Question asked{request.id.text(), request.title, QuestionWords::symbol(request), QuestionWords::note(request),
                   request.confirmLabel,
                   request.declineLabel.value_or("Not now"), request.reason, request.payload, {}};
    for (const auto& change : request.changes) asked.changes.push_back(change.summary);
    question = std::move(asked);
  }
  undoneLine = undoneLineOf(run);
  if (const auto lines = run.settingsPutBack()) {
    std::string joined;
    for (const auto& text : *lines) joined += (joined.empty() ? "" : " ") + text;
    answer = joined;
  } else if (auto body = cardTrimmed(run.answer, false); !body.empty()) {
    answer = std::move(body);
    answerQuiet = undoneLine.has_value();
  }
  if (run.hasEnded() && isLastTurn && run.receipt && run.receipt->context && run.receipt->context->offer) {
    offerTitle = run.receipt->context->offer->title;
  }
  if (run.receipt && listsChanges(run, appName)) {
    for (const auto& change : run.allChanges()) {
      changes.push_back(change.summary);
      changesPutBack.push_back(run.isPutBack(change));
    }
  }
}

}  // namespace ostrin
