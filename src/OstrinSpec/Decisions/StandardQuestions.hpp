#pragma once
// The three questions the engine's routing puts to the decision model about
// every request it cannot place by rule (what kind of request, whether it
// destroys or sends something, how risky it is), the accuracies the decision
// model assumes for their answers, and the tool domain behind each intent.
// The wording is written for the model and fixed; every question is built
// once and shared.

#include "OstrinSpec/Decisions/Question.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::StandardQuestions {

// "intent": which one kind of request this is, among 13 intent labels.
const ChoiceQuestion& intent();
// "destructive": whether carrying it out deletes, overwrites, sends or spends.
const NoulQuestion& destructive();
// "risk": the most consequential thing it needs, on four levels.
const ScoreQuestion& risk();
// intent, destructive, risk, in that order.
const std::vector<Question>& all();

// The accuracy the decision model assumes per question id.
const std::map<std::string, double>& assumedAccuracy();
// The accuracy it assumes per question id and answer text.
const std::map<std::string, std::map<std::string, double>>& assumedAnswerAccuracy();
// The accuracy of a question none of the tables measures.
inline constexpr double unmeasuredAccuracy = 0.66;

// The tool domain whose compiler and tools serve an intent label ("files" for
// "find_files"); none for "chat" and any text that is not a label, compared
// exactly.
std::optional<std::string> domain(std::string_view intent);

}  // namespace ostrin::StandardQuestions
